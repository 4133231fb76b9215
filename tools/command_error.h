// How the repgen command ends: its exit codes, and the error that stops it
// with a message for the user.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/native_path.h"

namespace repgen::cli {

enum ExitCode {
  kSuccess = 0,
  kLibraryFailure = 1,  // the library reported failure; its message was shown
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

// "<file>: cannot be written: <reason>", a bad input: the file the user named
// (or its folder) cannot take what the run writes.
inline CommandError cannot_write(const std::filesystem::path& file, const std::string& reason) {
  return CommandError(kBadInput, host::path_text(file) + ": cannot be written: " + reason);
}

}  // namespace repgen::cli
