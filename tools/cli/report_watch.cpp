#include "cli/report_watch.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <map>
#include <thread>

#include "base/native_path.h"
#include "base/watched_file.h"
#include "files/failure.h"
#include "tables/stage_units.h"
#include "template/template_parser.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;

namespace {

constexpr auto kPoll = std::chrono::milliseconds(300);

std::atomic<bool> gInterrupted{false};

extern "C" void note_interrupt(int) { gInterrupted = true; }

// Ctrl-C while the watch waits ends it; while a report is written, it stops
// the run as it stops a plain run (what that leaves, the next run clears).
class WaitingForChanges {
public:
  WaitingForChanges() { previous_ = std::signal(SIGINT, note_interrupt); }
  ~WaitingForChanges() { std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_); }
  WaitingForChanges(const WaitingForChanges&) = delete;
  WaitingForChanges& operator=(const WaitingForChanges&) = delete;

private:
  void (*previous_)(int) = SIG_DFL;
};

// The files a report was made from, each as it stood when last looked at.
class WatchedInputs {
public:
  // Takes the files of the last run; one seen before keeps what was seen.
  void take(const std::vector<std::filesystem::path>& files) {
    std::map<std::string, host::WatchedFile> next;
    for (const std::filesystem::path& file : files) {
      const std::string path = host::path_text(file);
      auto old = files_.find(path);
      if (old != files_.end()) {
        next.emplace(path, std::move(old->second));
      } else {
        std::string ignored;
        next[path].refresh(path, ignored);
      }
    }
    files_ = std::move(next);
  }
  // Whether any file changed (or came or went) since it was last looked at.
  bool changed() {
    bool any = false;
    for (auto& [path, file] : files_) {
      std::string ignored;
      // Every file is looked at, so that each change is seen once.
      if (file.refresh(path, ignored) != host::WatchedFile::kUnchanged) any = true;
    }
    return any;
  }

private:
  std::map<std::string, host::WatchedFile> files_;
};

// What a report leaves in the library's process-wide state for the next
// one (the column profiles' stage units), cleared so that each rewrite is
// the report of a run of its own.
void start_afresh() {
  for (std::string* units : {&gStageFlowUnits, &gStageDutyUnits, &gStagePressureUnits,
                             &gStageTemperatureUnits})
    units->clear();
}

// The template's reload lines written while the watch rewrites the report,
// so that a browser showing it follows each rewrite; left out again after.
class ReloadLines {
public:
  explicit ReloadLines(bool written) { set_reload_lines(written); }
  ~ReloadLines() { set_reload_lines(false); }
  ReloadLines(const ReloadLines&) = delete;
  ReloadLines& operator=(const ReloadLines&) = delete;
};

// The report written once more, as a plain run writes it, when the watch
// ends, so that no reload is left in it. A failure leaves the last rewrite
// in place and says so.
void write_plain_report(const ReportRequest& request, std::vector<std::filesystem::path>& inputs) {
  try {
    start_afresh();
    run_report(request, &inputs);
  } catch (const Failure& e) {
    std::cout.flush();
    std::cerr << "repgen: " << e.what() << "; " << host::path_text(request.out)
              << " is left as the watch last wrote it, with its reload\n";
  }
}

}  // namespace

void watch_report(const ReportRequest& request, const std::function<void()>& written) {
  if (request.append || request.no_finish)
    throw Failure(kBadInput, std::string("--watch writes whole reports: it does not go with ") +
                                 (request.append ? "--append" : "--no-finish"));
  std::vector<std::filesystem::path> inputs;
  WatchedInputs watched;
  {
    // A PDF is printed from the report as it stands: no reload for it.
    ReloadLines reloading(!request.pdf.file);
    start_afresh();
    run_report(request, &inputs);
  }
  if (written) written();
  watched.take(inputs);
  for (;;) {
    {
      WaitingForChanges waiting;
      while (!gInterrupted && !watched.changed()) std::this_thread::sleep_for(kPoll);
      // An editor may save in several writes: wait until the files are still.
      if (!gInterrupted) {
        do std::this_thread::sleep_for(kPoll);
        while (!gInterrupted && watched.changed());
      }
    }
    if (gInterrupted) {
      if (!request.pdf.file) write_plain_report(request, inputs);
      return;
    }
    ReloadLines reloading(!request.pdf.file);
    try {
      start_afresh();
      run_report(request, &inputs);
    } catch (const Failure& e) {
      std::cout.flush();
      std::cerr << "repgen: " << e.what() << '\n';
    }
    watched.take(inputs);
  }
}

}  // namespace repgen::cli
