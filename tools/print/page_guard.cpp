/*
 * Listens to the session's events for one page and judges each address against the report's,
 * fragments aside. Its answers go out with send, not call, because handle runs inside the reading
 * loop of a call or wait already under way. Refused addresses gather in refused_; a main frame
 * that left the report is only noted in movedTo_, and becomes a Failure when require_report is
 * called.
 */
#include "print/page_guard.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "files/failure.h"

namespace repgen::print {

using files::Failure;
using files::kFailed;

namespace {

using Json = nlohmann::json;

// An address without its fragment, which names a place within a page and
// never goes into a request.
std::string_view without_fragment(std::string_view url) { return url.substr(0, url.find('#')); }

constexpr std::size_t kAddressesShown = 5;

}  // namespace

PageGuard::PageGuard(DevToolsSession& devtools, std::string reportUrl, std::string page)
    : devtools_(devtools), reportUrl_(std::move(reportUrl)), page_(std::move(page)) {}

// The handler holds this, so left in place it would run on a destroyed guard at the next event.
PageGuard::~PageGuard() { devtools_.on_event(nullptr); }

void PageGuard::start() {
  // The handler is set before the call, since a request may be paused while Fetch.enable still
  // waits for its answer, and nobody else would let it go on.
  devtools_.on_event([this](const Json& event) { handle(event); });
  devtools_.call("Fetch.enable", {{"patterns", Json::array({{{"urlPattern", "*"}}})}}, page_);
}

void PageGuard::require_report() const {
  if (!movedTo_.empty())
    throw Failure(kFailed, "the report moved its page to " + movedTo_ +
                             ", so that its print would not be the report");
}

void PageGuard::handle(const Json& event) {
  if (event.value("sessionId", std::string()) != page_ || !event.contains("params")) return;
  const std::string method = event.value("method", std::string());
  const Json& params = event["params"];
  if (method == "Fetch.requestPaused") {
    answer_request(params);
    return;
  }
  if (method == "Page.frameRequestedNavigation") {
    // Stopped before it starts, also where it makes no request (about:blank).
    const std::string url = params.value("url", std::string());
    // A jump within the report passes: "report.html#part2" equals "report.html" once the fragment
    // is cut.
    if (without_fragment(url) == without_fragment(reportUrl_)) return;
    devtools_.send("Page.stopLoading", Json::object(), page_);
    refuse(url);
    return;
  }
  if (method != "Page.frameNavigated" || !params.contains("frame")) return;
  const Json& frame = params["frame"];
  // A frame with a parent is embedded in the page; only the main frame decides what is printed.
  if (frame.contains("parentId")) return;
  const std::string url = frame.value("url", std::string());
  // Navigations before the report first shows, such as a blank start page, do not count. After it,
  // the first other address stays in movedTo_ even if the page comes back.
  if (without_fragment(url) == without_fragment(reportUrl_))
    reached_ = true;
  else if (reached_ && movedTo_.empty())
    movedTo_ = url;
}

void PageGuard::answer_request(const Json& params) {
  const std::string id = params.value("requestId", std::string());
  const std::string url =
      params.contains("request") ? params["request"].value("url", std::string()) : std::string();
  if (without_fragment(url) == without_fragment(reportUrl_)) {
    devtools_.send("Fetch.continueRequest", {{"requestId", id}}, page_);
    return;
  }
  // A navigation that fails as aborted leaves the page as it was; any other
  // failure would put an error page in the report's place.
  const bool navigation = params.value("resourceType", std::string()) == "Document";
  devtools_.send("Fetch.failRequest",
                 {{"requestId", id}, {"errorReason", navigation ? "Aborted" : "BlockedByClient"}},
                 page_);
  refuse(url);
}

void PageGuard::refuse(const std::string& url) {
  // One navigation can be refused twice, when the page asks for it and again as a paused request,
  // so a repeat is not added.
  if (std::find(refused_.begin(), refused_.end(), url) == refused_.end()) refused_.push_back(url);
}

std::string refused_summary(const std::vector<std::string>& refused) {
  std::string text;
  // Seven addresses give the first five and " and 2 more"; five give no such ending.
  for (std::size_t i = 0; i < refused.size() && i < kAddressesShown; ++i)
    text += (i == 0 ? "" : ", ") + refused[i];
  if (refused.size() > kAddressesShown)
    text += " and " + std::to_string(refused.size() - kAddressesShown) + " more";
  return text;
}

}  // namespace repgen::print
