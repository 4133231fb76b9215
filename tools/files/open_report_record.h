// The record that the command keeps beside a report left open by
// --no-finish: "<report>.repgen-open", a small JSON file that describes the
// open report as its last completed step left it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace repgen::cli {

struct OpenReportRecord {
  std::string main;       // the main file (the report's own path, absolute)
  std::string companion;  // the companion file beside it
  std::uintmax_t main_size = 0;
  std::uintmax_t companion_size = 0;
  // Which files they are (os::file_identity), so that a file put in their
  // place is not taken for them.
  std::string main_file;
  std::string companion_file;
  std::string template_path;  // the template of the first step, for finish
  std::string project;
  std::vector<std::string> items;  // every item reported so far, in order
  // Renames that a step still has to make before the record holds: a step
  // whose files were written under temporary names records them first, so
  // that a run stopped between them is completed by the next one.
  std::vector<std::pair<std::string, std::string>> moves;
  // After the moves the report is no longer open (a whole report took its
  // place): its companion file and this record go.
  bool closing = false;
  // A finish has begun: the terminate step may have been stopped part way.
  bool joining = false;
};

// The record's path for a report.
std::string record_path(const std::string& reportPath);

// The record at path; none when there is no file there. Throws Failure
// (bad input) naming the file when it cannot be read or is not a record.
std::optional<OpenReportRecord> read_record(const std::string& path);

// Replaces the record at path in one step, on the disk before it returns.
// Throws Failure (bad input) naming the file, with the system's reason.
void write_record(const std::string& path, const OpenReportRecord& record);

}  // namespace repgen::cli
