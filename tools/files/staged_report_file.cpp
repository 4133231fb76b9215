/*
 * Stages a report under a unique temporary name beside its target and moves it into place once it
 * is complete. The constructor creates the temporary file, the caller writes to path(), and
 * commit() flushes, sets permissions, renames and then removes the companion file. A destructor
 * reached before that removes both files, unless done_ says that they are no longer its concern.
 * Two free functions recognise such names by their pattern, one to sort a single path and one to
 * clear a folder.
 */
#include "files/staged_report_file.h"

#include <cstdio>
#include <system_error>

#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "report/terminate_report.h"

namespace repgen::files {

namespace {

constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kUniqueLength = 6;  // the letters create_unique_file adds

bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<name>.XXXXXX.tmp" or ".tm!", with ".joining" or ".joined" or nothing after.
bool is_leftover_of(const std::string& name, const std::string& targetName) {
  // For the target r.htm start is 6, so the shortest match has 16 characters, as in
  // r.htm.a1B2c3.tmp. The size test comes first and keeps the indexing below inside the name.
  const std::size_t start = targetName.size() + 1;
  if (name.size() < start + kUniqueLength + 4 || name.compare(0, targetName.size(), targetName) != 0 ||
      name[targetName.size()] != '.')
    return false;
  for (std::size_t i = start; i < start + kUniqueLength; ++i)
    if (!is_letter_or_digit(name[i])) return false;
  const std::string rest = name.substr(start + kUniqueLength);
  for (const char* ending : {".tmp", ".tm!"})
    for (const char* join : {"", ".joining", ".joined"})
      if (rest == std::string(ending) + join) return true;
  return false;
}

}  // namespace

// The final test on the ending leaves out names with .joining or .joined, which is_leftover_of
// accepts. Folders are compared as spelled, so both paths must be written the same way.
bool is_staged_name_of(const std::filesystem::path& path, const std::filesystem::path& target,
                       bool companion) {
  const std::string name = host::path_text(path.filename());
  const std::string targetName = host::path_text(target.filename());
  return path.parent_path() == target.parent_path() && is_leftover_of(name, targetName) &&
         name.ends_with(companion ? ".tm!" : kSuffix);
}

StagedReportFile::StagedReportFile(const std::filesystem::path& target)
    : StagedReportFile(target, target) {}

StagedReportFile::StagedReportFile(const std::filesystem::path& target,
                                   const std::filesystem::path& shown)
    : target_(target), shown_(shown) {
  std::error_code error;
  if (std::filesystem::is_directory(target, error)) throw cannot_write(shown_, "it is a folder");
  const std::filesystem::path absolute = std::filesystem::absolute(target);
  std::string reason;
  path_ = os::create_unique_file(host::path_text(absolute) + ".", kSuffix, reason);
  if (path_.empty()) throw cannot_write(shown_, reason);
}

StagedReportFile::~StagedReportFile() {
  if (!done_) remove_files();
}

std::string StagedReportFile::companion() const { return companion_path(path_); }

void StagedReportFile::remove_files() const {
  os::remove_file(path_);
  os::remove_file(companion());
}

void StagedReportFile::prepare() {
  std::string reason;
  std::error_code error;
  if (!os::flush_file(path_, reason) ||
      (std::filesystem::exists(host::native_path(companion()), error) &&
       !os::flush_file(companion(), reason)))
    throw cannot_write(shown_, reason);
  // Set only now: a read-only report being replaced must not stop the write.
  os::give_permissions(path_, host::path_text(target_));
}

void StagedReportFile::commit() {
  std::string reason;
  try {
    prepare();
  } catch (const Failure&) {
    // With done_ set after this clean-up, the destructor does not try to remove the same names a
    // second time.
    remove_files();
    done_ = true;
    throw;
  }
  if (!os::replace_file(path_, host::path_text(target_), reason)) {
    remove_files();
    done_ = true;
    throw cannot_write(shown_, reason);
  }
  done_ = true;
  os::remove_file(companion());
}

// The files of a run still at work match the pattern as well, so the target's lock must be held
// here. A folder that cannot be opened gives an empty loop and no error.
void remove_leftovers(const std::filesystem::path& target) {
  const std::string targetName = host::path_text(target.filename());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
    const std::string name = host::path_text(entry.path().filename());
    if (is_leftover_of(name, targetName)) os::remove_file(host::path_text(entry.path()));
  }
}

}  // namespace repgen::files
