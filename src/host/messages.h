// The host's message to the user.
#pragma once

#include <string_view>

namespace host {

using MessageHandler = void (*)(const char* text, void* user);

// Shows a complete message text: by default the text and a line feed on
// standard error, or whatever the installed handler does with it.
void m_printf(std::string_view text);
// Installs a handler; null restores the default.
void set_message_handler(MessageHandler handler, void* user);

}  // namespace host
