/*
 * Creates a temporary file beside the target, lets the caller write to it by path, and renames it
 * over the target on commit. Both lie in one folder, so the rename replaces the target in one
 * step. Without a successful commit, the temporary file and its companion are removed.
 */
#include "staged_report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "command_error.h"
#include "report/terminate_report.h"

namespace repgen::cli {

namespace {

constexpr char kSuffix[] = ".tmp";

CommandError cannot_write(const std::filesystem::path& target, const std::string& reason) {
  return CommandError(kBadInput, target.string() + ": cannot be written: " + reason);
}

// The permissions a new file gets here, or those of the file it replaces.
mode_t report_mode(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

StagedReportFile::StagedReportFile(const std::filesystem::path& target) : target_(target) {
  std::error_code error;
  if (std::filesystem::is_directory(target, error)) throw cannot_write(target, "it is a folder");
  const std::filesystem::path absolute = std::filesystem::absolute(target);
  std::string pattern = absolute.string() + ".XXXXXX" + kSuffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // The length leaves out the terminating null: 4 for ".tmp". The call writes the name it chose
  // into the buffer.
  const int fd = ::mkstemps(name.data(), static_cast<int>(sizeof kSuffix - 1));
  if (fd < 0) throw cannot_write(target, std::strerror(errno));
  ::close(fd);
  path_ = name.data();
}

StagedReportFile::~StagedReportFile() {
  if (!done_) remove_files();
}

void StagedReportFile::remove_files() const {
  std::remove(path_.c_str());
  std::remove(companion_path(path_).c_str());
}

void StagedReportFile::commit() {
  // Set only now: a read-only report being replaced must not stop the write.
  ::chmod(path_.c_str(), report_mode(target_));
  if (std::rename(path_.c_str(), target_.c_str()) != 0) {
    // Kept before the removals below, which may change errno.
    const std::string reason = std::strerror(errno);
    remove_files();
    done_ = true;
    throw cannot_write(target_, reason);
  }
  done_ = true;
  std::remove(companion_path(path_).c_str());
}

}  // namespace repgen::cli
