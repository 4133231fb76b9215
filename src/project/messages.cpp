/*
 * Passes a message to the installed handler or, when there is none, writes it to stderr with a
 * line end and flushes. Both functions work on the one handler that installed() holds.
 */
#include "host/messages.h"

#include "host/host_table.h"

#include <cstdio>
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

void default_message(std::string_view text) {
  const Handler& h = installed();
  if (h.function) {
    const std::string copy(text);  // the handler gets a zero-terminated text
    h.function(copy.c_str(), h.user);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void set_message_handler(MessageHandler handler, void* user) {
  // A null handler brings back the stderr output and drops user too.
  installed() = Handler{handler, handler ? user : nullptr};
}

}  // namespace host
