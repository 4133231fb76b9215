// The browser's remote debugging messages: a call is a JSON object with an
// id, a method and its parameters, answered by a message with the same id;
// everything else the browser sends is an event. Calls into a page carry the
// session id that attaching to the page gave.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "print/browser_process.h"

namespace repgen::print {

class DevToolsSession {
public:
  // The browser that sends nothing for the timeout, while a call waits for its
  // answer or an event, is taken for wedged; a browser that keeps sending
  // events is never cut off.
  DevToolsSession(BrowserProcess& browser, std::chrono::seconds timeout)
      : browser_(browser), timeout_(timeout) {}

  // Calls method (within the page of session, unless session is empty) and
  // returns its result. Throws Failure (kFailed) with the browser's own
  // message when the call fails, when the browser is gone, or when it did
  // not answer in time.
  nlohmann::json call(const std::string& method, const nlohmann::json& params,
                      const std::string& session = {});
  // Returns once the event method of session has come, now or before.
  // Throws Failure (kFailed) as call does.
  void wait_for(const std::string& method, const std::string& session);

  // Sends a call without waiting for its answer, which is passed over when
  // it comes; for answering events from within an event handler. Throws
  // Failure (kFailed) when the browser is gone.
  void send(const std::string& method, const nlohmann::json& params,
            const std::string& session = {});
  // Hands every event to handler as it comes, within any call or wait, and
  // before it is kept for wait_for.
  void on_event(std::function<void(const nlohmann::json&)> handler) { handler_ = std::move(handler); }

private:
  nlohmann::json next_message();
  // Keeps an event for wait_for; throws when it says the page crashed.
  void keep_event(const nlohmann::json& event);

  BrowserProcess& browser_;
  std::chrono::seconds timeout_;
  int lastId_ = 0;
  std::vector<std::pair<std::string, std::string>> events_;  // session, method
  std::function<void(const nlohmann::json&)> handler_;
};

}  // namespace repgen::print
