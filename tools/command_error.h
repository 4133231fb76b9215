// How the repgen command ends: its exit codes, and the error that stops it
// with a message for the user.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/native_path.h"

namespace repgen::cli {

enum ExitCode {
  kSuccess = 0,
  kLibraryFailure = 1,  // the library reported failure (its message was shown), or a write failed
  kBadInput = 2,        // bad usage or input: a missing file, a project that fails to load ...
};

// Thrown wherever the command cannot go on. The message says what is wrong
// and names the file ("<file>: <what>"); it is shown as it stands.
class CommandError : public std::runtime_error {
public:
  CommandError(ExitCode code, const std::string& message)
      : std::runtime_error(message), code_(code) {}
  ExitCode exit_code() const { return code_; }

private:
  ExitCode code_;
};

// Whether the system's reason for a failed write says that the path itself
// is of no use (a folder, no such folder, no permission, a read-only file
// system, a loop of links), rather than that the write failed.
inline bool is_unusable_path(const std::string& reason) {
  if (reason == "it is a folder" || reason == "too many levels of symbolic links") return true;
  for (const int code : {EACCES, EPERM, ENOENT, ENOTDIR, EISDIR, ELOOP, ENAMETOOLONG, EROFS})
    if (reason == std::strerror(code)) return true;
  return false;
}

// "<file>: cannot be written: <reason>". A path the user named that cannot
// take the file (or its folder) is a bad input; any other reason (a full
// disk, a file size limit, an error of the disk) is a write failure.
inline CommandError cannot_write(const std::filesystem::path& file, const std::string& reason) {
  return CommandError(is_unusable_path(reason) ? kBadInput : kLibraryFailure,
                      host::path_text(file) + ": cannot be written: " + reason);
}

}  // namespace repgen::cli
