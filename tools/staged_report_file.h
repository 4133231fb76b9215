// Writing a report so that it appears under its name whole or not at all.
//
// The report is written under a temporary name in the target's folder and
// renamed to the target when it is complete, so a failed run leaves neither a
// half report nor a damaged earlier one. The library derives a companion
// file from the path it writes (its last character replaced by "!"); the
// temporary name ends in ".tmp", so its companion (".tm!") is temporary too,
// and both go when the report is abandoned.
#pragma once

#include <filesystem>
#include <string>

namespace repgen::cli {

class StagedReportFile {
public:
  // Creates a new empty file under a fresh temporary name beside target.
  // Throws CommandError (bad input) naming target when target is a folder or
  // its folder cannot take the file.
  explicit StagedReportFile(const std::filesystem::path& target);
  // Abandons the report unless it was committed: removes the temporary file
  // and its companion.
  ~StagedReportFile();
  StagedReportFile(const StagedReportFile&) = delete;
  StagedReportFile& operator=(const StagedReportFile&) = delete;

  // The temporary path to write the report to (absolute).
  const std::string& path() const { return path_; }
  // Renames the finished report to the target, replacing a file there (whose
  // permissions the report takes over), and removes a companion file still
  // lying beside the temporary name. Throws CommandError naming the target
  // when the rename fails; the report is then abandoned.
  void commit();

private:
  void remove_files() const;

  std::filesystem::path target_;
  std::string path_;
  bool done_ = false;  // committed, or abandoned by a failed commit
};

}  // namespace repgen::cli
