// The error that stops a step of the command below its command line: what
// kind of failure it is, and a message for the user. Only the command line
// turns the kind into an exit code (cli/exit_code.h).
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/native_path.h"

namespace repgen::files {

enum FailureKind {
  kBadInput,  // bad usage or input: a missing file, a project that fails to load, a file that cannot be written ...
  kFailed,    // the work itself failed: the library reported failure (its message was shown), a write failed, Chromium could not print ...
};

// Thrown wherever the command cannot go on. The message says what is wrong
// and names the file ("<file>: <what>"); it is shown as it stands.
class Failure : public std::runtime_error {
public:
  Failure(FailureKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  FailureKind kind() const { return kind_; }

private:
  FailureKind kind_;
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
// disk, a file size limit, an error of the disk) is a failed write.
inline Failure cannot_write(const std::filesystem::path& file, const std::string& reason) {
  return Failure(is_unusable_path(reason) ? kBadInput : kFailed,
                 host::path_text(file) + ": cannot be written: " + reason);
}

}  // namespace repgen::files
