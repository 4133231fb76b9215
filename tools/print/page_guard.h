// What a print lets the report's page reach: the report's own file and
// nothing else. With the guard started, every request of the page waits in
// the browser (the DevTools Fetch domain) until the guard answers it: the
// report's own address goes on, every other one fails, file: addresses
// included, so that a report can neither load nor move its page to a file
// of the reader's or an address outside. A navigation away is stopped as
// soon as the page asks for it (also one that makes no request, such as
// about:blank), and its request, if it comes, fails as aborted, which leaves
// the page as it is: the report is still printed as itself. Should the main
// frame go elsewhere all the same, the print would not be the report, and
// the guard says so.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "print/devtools_session.h"

namespace repgen::print {

class PageGuard {
public:
  // reportUrl: the report's file: address, as the page is opened at it;
  // page: the DevTools session of the page.
  PageGuard(DevToolsSession& devtools, std::string reportUrl, std::string page);
  // Takes its handler back from the session, which outlives it and goes on
  // to other pages.
  ~PageGuard();
  PageGuard(const PageGuard&) = delete;
  PageGuard& operator=(const PageGuard&) = delete;

  // From now on every request of the page waits for the guard's answer.
  // Throws Failure (kFailed) as DevToolsSession::call does.
  void start();
  // Throws Failure (kFailed) when the page's main frame has gone to
  // another address than the report's.
  void require_report() const;
  // The addresses refused, each once, in the order the page asked for them.
  const std::vector<std::string>& refused() const { return refused_; }

private:
  void handle(const nlohmann::json& event);
  void answer_request(const nlohmann::json& params);
  void refuse(const std::string& url);

  DevToolsSession& devtools_;
  std::string reportUrl_;
  std::string page_;
  bool reached_ = false;  // the main frame has shown the report
  std::string movedTo_;   // where the main frame went after it, if anywhere
  std::vector<std::string> refused_;
};

// The words a run shows about what its print refused ("" for nothing):
// the addresses, the first few of them, and how many more.
std::string refused_summary(const std::vector<std::string>& refused);

}  // namespace repgen::print
