#include "host/messages.h"

#include <cstdio>

#include "base/call_guard.h"
#include <string>

namespace host {

namespace {

struct Handler {
  MessageHandler function = nullptr;
  void* user = nullptr;
};

Handler& installed() {
  static Handler handler;
  return handler;
}

}  // namespace

void m_printf(std::string_view text) {
  const Handler h = installed();
  // A message made while the handler runs (a call it made was refused)
  // reaches the handler once more, nested; one made inside that nested call
  // goes to standard error, so that a handler that answers every message
  // with a call that is refused cannot recurse without end.
  if (h.function && host_callback_depth() < 2) {
    const std::string copy(text);  // the handler gets a zero-terminated text
    const HostCallback callback;
    h.function(copy.c_str(), h.user);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void set_message_handler(MessageHandler handler, void* user) {
  installed() = Handler{handler, handler ? user : nullptr};
}

}  // namespace host
