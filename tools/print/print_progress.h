// How far a print is, for a person at a terminal: after two seconds, one
// line on standard error that names the PDF, what the print is doing and
// the seconds so far, redrawn every second; at the end, where the PDF is.
// Off a terminal it shows nothing, so that scripts see only what they did.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace repgen::print {

class PrintProgress {
public:
  explicit PrintProgress(const std::filesystem::path& pdf);
  // Takes the line away (a failure is shown in its place).
  ~PrintProgress();
  PrintProgress(const PrintProgress&) = delete;
  PrintProgress& operator=(const PrintProgress&) = delete;

  // What the print does now ("loading the report").
  void step(const std::string& what);
  // The PDF is complete at pdf: the line gives way to where it is, if it
  // was shown.
  void done();

private:
  void show();  // the caller holds mutex_
  void stop();

  std::filesystem::path pdf_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string step_;
  bool shown_ = false;
  bool stopping_ = false;
  std::thread ticker_;
};

}  // namespace repgen::print
