// Where a run writes a file the user named, and a further file that it
// writes whole besides the report (a PDF, a workbook).
#pragma once

#include <filesystem>
#include <string>

#include "files/staged_report_file.h"
#include "files/target_lock.h"

namespace repgen::files {

// The file a run writes for a path the user gave: host::written_path(out)
// (base/file_paths.h). Throws Failure (bad input) "<out>: cannot be
// written: too many levels of symbolic links" for links that lead round.
std::string written_target(const std::filesystem::path& out);

// A file written as the report at --out is: at written_target(out), under a
// temporary name beside it that is renamed when the file is complete. The
// run holds the file's lock while the object lives, so that two runs never
// write it at once, and first removes what killed runs left beside it.
class LockedOutput {
public:
  // Throws Failure (bad input) naming out as given: another run holds
  // the lock (wait: wait for it instead), the lock file cannot be made, out
  // is a folder or its folder cannot take the file.
  LockedOutput(const std::filesystem::path& out, bool wait);

  // The temporary path to write to (absolute).
  const std::string& path() const { return staged_.path(); }
  // Where the file goes: written_target(out).
  const std::string& target() const { return target_; }
  // Renames the complete file to its place (StagedReportFile::commit).
  void commit() { staged_.commit(); }

private:
  std::string target_;
  TargetLock lock_;
  StagedReportFile staged_;
};

}  // namespace repgen::files
