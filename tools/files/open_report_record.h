// The record that the command keeps beside a report left open by
// --no-finish: "<report>.repgen-open", a small JSON file that describes the
// open report as its last completed step left it. It names its files by
// their names in its own folder, and each with its identity, so that a run
// can tell the files it wrote from any other (docs/files.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace repgen::files {

// The version of the record's layout that this command writes and reads.
inline constexpr int kRecordVersion = 1;

struct OpenReportRecord {
  // Paths are absolute here, and in the file the names of the files in the
  // record's folder.
  std::string main;       // the main file (the report's own path)
  std::string companion;  // the companion file beside it
  std::uintmax_t main_size = 0;
  std::uintmax_t companion_size = 0;
  // Which files they are (os::file_identity), so that a file put in their
  // place is not taken for them; and which folder the record was written
  // in, so that a copy of the folder is not taken for it.
  std::string main_file;
  std::string companion_file;
  std::string folder;
  std::string template_path;  // the template of the first step, for finish (absolute)
  std::string project;        // the project of the first step (absolute)
  std::vector<std::string> items;  // every item reported so far, in order
  // A rename that a step still has to make before the record holds: a step
  // whose files were written under temporary names records them first, so
  // that a run stopped between them is completed by the next one. file is
  // the identity of the file to move.
  struct Move {
    std::string from;
    std::string to;
    std::string file;
  };
  std::vector<Move> moves;
  // After the moves the report is no longer open (a whole report took its
  // place): its companion file and this record go.
  bool closing = false;
  // A finish has begun: the terminate step may have been stopped part way.
  bool joining = false;
  // With joining, for an --append step that the same run joins: what the
  // report held before that step, which it goes back to should the join
  // not get past its point of no return (the step counts only with it).
  struct Earlier {
    std::uintmax_t main_size = 0;
    std::uintmax_t companion_size = 0;
    std::size_t items = 0;
  };
  std::optional<Earlier> before_step;
  // The layout's version, as read; 0 when the file gave none.
  int version = kRecordVersion;
};

// The record's path for a report.
std::string record_path(const std::string& reportPath);

// The record at path; none when there is no file there. A name in it that
// is not a plain file name is read as an empty path. Throws Failure
// (bad input) naming the file when it cannot be read or is not a record.
std::optional<OpenReportRecord> read_record(const std::string& path);

// Replaces the record at path in one step, on the disk before it returns;
// every path in record lies in path's folder. Throws Failure (a write
// failure) naming the file, with the system's reason.
void write_record(const std::string& path, const OpenReportRecord& record);

}  // namespace repgen::files
