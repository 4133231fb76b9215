/*
 * Draws a one-line status on standard error from a background thread, which waits out a quiet
 * period and then redraws every second. The step text and flags are shared under mutex_, and
 * stopping joins the thread before the line is erased or replaced.
 */
#include "print/print_progress.h"

#include <cstdio>

#include "base/native_path.h"
#include "print/browser_process.h"

namespace repgen::print {

namespace {

constexpr auto kQuietFor = std::chrono::seconds(2);

}  // namespace

PrintProgress::PrintProgress(const std::filesystem::path& pdf) : pdf_(pdf) {
  if (!standard_error_is_terminal()) return;
  ticker_ = std::thread([this] {
    std::unique_lock<std::mutex> lock(mutex_);
    // True means stopped within the quiet period, so a 1.5 s print never draws a line.
    if (wake_.wait_until(lock, start_ + kQuietFor, [this] { return stopping_; })) return;
    while (!stopping_) {
      show();
      wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
    }
  });
}

PrintProgress::~PrintProgress() {
  stop();
  if (shown_) std::fputs("\r\033[K", stderr);
}

void PrintProgress::step(const std::string& what) {
  const std::lock_guard<std::mutex> lock(mutex_);
  step_ = what;
  if (shown_) show();
}

void PrintProgress::done() {
  stop();
  if (!shown_) return;
  std::fprintf(stderr, "\r\033[Krepgen: the PDF is %s\n",
               host::path_text(std::filesystem::absolute(pdf_)).c_str());
  // Keeps the destructor from erasing again after the final message.
  shown_ = false;
}

void PrintProgress::show() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::steady_clock::now() - start_);
  std::fprintf(stderr, "\r\033[Krepgen: printing %s: %s (%lld s)", host::path_text(pdf_).c_str(),
               step_.c_str(), static_cast<long long>(seconds.count()));
  std::fflush(stderr);
  shown_ = true;
}

void PrintProgress::stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set under mutex_ so the ticker cannot miss the wake-up between its check and its wait.
    stopping_ = true;
  }
  wake_.notify_all();
  // Not joinable off a terminal, or on the destructor's second stop after done().
  if (ticker_.joinable()) ticker_.join();
}

}  // namespace repgen::print
