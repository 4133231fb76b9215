// A run stopped by SIGINT, SIGTERM or SIGHUP (Ctrl-C, a kill, a closed
// terminal) puts right what it had begun before it ends, as the next run
// would: the step of an open report is undone (or a finish past its point
// of no return completed), and the temporary files of every file it writes
// go. The process starts again in place of the stopped run
// (os::start_again_on_interrupt) to do it, and exits with 128 + the
// signal's number: 130, 143 or 129.
#pragma once

#include <filesystem>

namespace repgen::files {

// The first argument of the new start.
inline constexpr char kInterruptedRun[] = "--repgen-interrupted-run";

// From now on the signals stop a run so (the command's main only: a test
// that runs the command within itself keeps the signals as they were).
void undo_runs_on_interrupt();

// What to put right: the report at out (as given), and a further file
// written whole (a workbook, a PDF). Each is named once its lock is held.
void undo_report_on_interrupt(const std::filesystem::path& out);
void undo_file_on_interrupt(const std::filesystem::path& file);

// The new start: puts right what the stopped run had begun, and returns the
// exit code. argv as the handler gave it.
int undo_interrupted_run(int argc, char** argv);

}  // namespace repgen::files
