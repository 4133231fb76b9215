// Report completion: joining a multi-item report's companion file to its
// main file.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

// The companion file's path: the last character of the main path replaced by
// "!", or by "_" when the path already ends in "!". An empty path has none
// (the result is empty).
std::string companion_path(std::string_view reportPath);

// The two names of an unfinished join (see terminate_report.cpp): the joined
// document being built, and the companion file once the join counts as done.
std::string joining_path(std::string_view reportPath);
std::string joined_companion_path(std::string_view reportPath);

// Appends itemsEndLine and then the whole companion file to the main file
// and deletes the companion file; resumes a join that was stopped. 0 when
// there is no companion file (nothing is created then), when either file
// cannot be opened, or when writing fails (the main file and the companion
// file are then as they were).
int join_report(std::string_view reportPath, std::string_view itemsEndLine);

// join_report with the items-end line kept for reportPath by the last
// multi-item report of this process written there (see report_state.h),
// forgotten once the join is done. 0 with a message when no line is kept:
// the report was written by another process (or joined already), and a
// join with a guessed line would give a wrong document. A join stopped
// past its point of no return needs no line and is finished in any process.
int rep_gen_terminate_report(std::string_view reportPath);

}  // namespace repgen
