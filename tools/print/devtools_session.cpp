/*
 * Sends numbered calls to the browser and reads its messages one at a time, on the caller's
 * thread. Both call and wait_for draw on next_message, so events are taken in only while one of
 * them runs. Each event passes through keep_event, which gives it to the handler and then stores
 * it in the list that wait_for searches.
 */
#include "print/devtools_session.h"

#include <algorithm>
#include <string>

#include "files/failure.h"

namespace repgen::print {

using files::Failure;
using files::kFailed;

using Json = nlohmann::json;

void DevToolsSession::send(const std::string& method, const Json& params,
                           const std::string& session) {
  Json message = {{"id", ++lastId_}, {"method", method}, {"params", params}};
  if (!session.empty()) message["sessionId"] = session;
  if (!browser_.send(message.dump())) throw Failure(kFailed, "Chromium stopped");
}

Json DevToolsSession::call(const std::string& method, const Json& params,
                           const std::string& session) {
  send(method, params, session);
  // Copied before the loop, because a handler may call send meanwhile and raise lastId_: if this
  // call is 7 and the handler sends 8, the answer to 7 must still match.
  const int id = lastId_;
  while (true) {
    Json answer = next_message();
    if (!answer.contains("id")) {
      keep_event(answer);
      continue;
    }
    if (answer["id"] != id) continue;
    if (answer.contains("error")) {
      const Json& error = answer["error"];
      throw Failure(kFailed, method + ": " + error.value("message", std::string("failed")));
    }
    return answer.value("result", Json::object());
  }
}

void DevToolsSession::wait_for(const std::string& method, const std::string& session) {
  const std::pair<std::string, std::string> wanted{session, method};
  // A found event stays in the list, so a second wait for the same event and session returns at
  // once.
  while (std::find(events_.begin(), events_.end(), wanted) == events_.end())
    keep_event(next_message());
}

Json DevToolsSession::next_message() {
  // The timeout is for silence: every message, an event too, starts it anew.
  const std::optional<std::string> text =
      browser_.receive(std::chrono::steady_clock::now() + timeout_);
  if (!text && browser_.timed_out())
    throw Failure(kFailed, "Chromium did not answer within " +
                             std::to_string(timeout_.count()) + " s");
  if (!text) throw Failure(kFailed, "Chromium stopped");
  // Parsing without exceptions turns broken text into a discarded value, which is no object
  // either, so one test catches both that and a bare number or array.
  Json message = Json::parse(*text, nullptr, false);
  if (!message.is_object()) throw Failure(kFailed, "Chromium sent a message that is not JSON");
  return message;
}

void DevToolsSession::keep_event(const Json& event) {
  // A crash ends whichever call or wait is reading, before the handler sees the event.
  const std::string method = event.value("method", std::string());
  if (method == "Inspector.targetCrashed" || method == "Target.targetCrashed")
    throw Failure(kFailed, "the page crashed in Chromium");
  if (handler_) handler_(event);
  events_.emplace_back(event.value("sessionId", std::string()), method);
}

}  // namespace repgen::print
