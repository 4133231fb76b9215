// Writing a report so that it appears under its name whole or not at all.
//
// The report is written under a temporary name in the target's folder and
// renamed to the target when it is complete, so a failed run leaves neither a
// half report nor a damaged earlier one. The library derives a companion
// file from the path it writes (its last character replaced by "!"); the
// temporary name ends in ".tmp", so its companion (".tm!") is temporary too,
// and both go when the report is abandoned. A run that was killed leaves
// them behind; the next run at the same target removes them
// (remove_leftovers).
#pragma once

#include <filesystem>
#include <string>

namespace repgen::files {

class StagedReportFile {
public:
  // Creates a new empty file under a fresh temporary name beside target.
  // Throws Failure (bad input) naming shown (target as the user gave
  // it) when target is a folder or its folder cannot take the file.
  explicit StagedReportFile(const std::filesystem::path& target);
  StagedReportFile(const std::filesystem::path& target, const std::filesystem::path& shown);
  // Abandons the report unless it was committed or released: removes the
  // temporary file and its companion.
  ~StagedReportFile();
  StagedReportFile(const StagedReportFile&) = delete;
  StagedReportFile& operator=(const StagedReportFile&) = delete;

  // The temporary path to write the report to (absolute).
  const std::string& path() const { return path_; }
  // The companion file of that path.
  std::string companion() const;
  // Puts the written files on the disk (the companion file too when there
  // is one) and gives the report the permissions of the file it replaces.
  // Throws Failure naming the target when that fails.
  void prepare();
  // prepare(), then renames the finished report to the target, replacing a
  // file there, and removes a companion file still lying beside the
  // temporary name. Throws Failure naming the target when the rename
  // fails; the report is then abandoned.
  void commit();
  // The files are someone else's now: they stay when the object goes.
  void release() { done_ = true; }

private:
  void remove_files() const;

  std::filesystem::path target_;
  std::filesystem::path shown_;
  std::string path_;
  bool done_ = false;  // committed, released, or abandoned by a failed commit
};

// Whether path is a name that a StagedReportFile for target takes: the
// report's own (companion: false) or that of its companion file.
bool is_staged_name_of(const std::filesystem::path& path, const std::filesystem::path& target,
                       bool companion);

// Removes what runs that were killed left beside target: their temporary
// reports and companion files, and the files of their joins.
void remove_leftovers(const std::filesystem::path& target);

}  // namespace repgen::files
