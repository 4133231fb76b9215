#include "files/interrupted_run.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "files/locked_output.h"
#include "files/open_report.h"
#include "files/staged_report_file.h"
#include "files/target_lock.h"

namespace repgen::files {

namespace {

constexpr char kReport[] = "report";
constexpr char kFile[] = "file";

struct Undo {
  bool on = false;
  // The working folder of the run, then a kind and a path as given, for
  // each file to put right.
  std::vector<std::string> args;
};

Undo& undo() {
  static Undo state;
  return state;
}

void add(const char* kind, const std::filesystem::path& path) {
  Undo& u = undo();
  if (!u.on) return;
  u.args.insert(u.args.end(), {kind, host::path_text(path)});
  os::start_again_on_interrupt(kInterruptedRun, u.args);
}

const char* signal_name(int number) {
  switch (number) {
    case 1: return "SIGHUP";
    case 2: return "SIGINT";
    case 15: return "SIGTERM";
    default: return "a signal";
  }
}

}  // namespace

void undo_runs_on_interrupt() {
  Undo& u = undo();
  std::error_code error;
  u.on = true;
  u.args = {host::path_text(std::filesystem::current_path(error))};
  os::start_again_on_interrupt(kInterruptedRun, u.args);
}

void undo_report_on_interrupt(const std::filesystem::path& out) { add(kReport, out); }

void undo_file_on_interrupt(const std::filesystem::path& file) { add(kFile, file); }

int undo_interrupted_run(int argc, char** argv) {
  // argv: the program, the marker, the signal's number, the working folder,
  // then kind and path pairs.
  const int number = argc > 2 ? std::atoi(argv[2]) : 0;
  std::cerr << "repgen: stopped by " << signal_name(number) << '\n';
  std::error_code error;
  if (argc > 3) std::filesystem::current_path(host::native_path(argv[3]), error);
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string kind = argv[i];
    const std::filesystem::path path = host::native_path(argv[i + 1]);
    try {
      if (kind == kReport) {
        // Its constructor puts right what the run left, as the next run's;
        // the companion file's lock is taken (and its file removed) too.
        OpenReport writing(path, false);
        writing.lock_companion();
      } else if (kind == kFile) {
        const std::string target = written_target(path);
        TargetLock lock(target, path, false);
        remove_leftovers(host::native_path(target));
      }
    } catch (const Failure& e) {
      // Another run holds the file now, and puts it right itself.
      std::cerr << "repgen: " << e.what() << '\n';
    }
  }
  return 128 + number;
}

}  // namespace repgen::files
