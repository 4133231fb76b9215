// The error that stops a step of the command below its command line: what
// kind of failure it is, and a message for the user. Only the command line
// turns the kind into an exit code (cli/exit_code.h).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/native_path.h"

namespace repgen::cli {

enum FailureKind {
  kBadInput,  // bad usage or input: a missing file, a project that fails to load, a file that cannot be written ...
  kFailed,    // the work itself failed: the library reported failure (its message was shown), Chromium could not print ...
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

// "<file>: cannot be written: <reason>", a bad input: the file the user named
// (or its folder) cannot take what the run writes.
inline Failure cannot_write(const std::filesystem::path& file, const std::string& reason) {
  return Failure(kBadInput, host::path_text(file) + ": cannot be written: " + reason);
}

}  // namespace repgen::cli
