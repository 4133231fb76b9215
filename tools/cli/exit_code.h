// How the repgen command ends: its exit codes, and the one place that turns
// the kind of a failure into one.
#pragma once

#include "files/failure.h"

namespace repgen::cli {

enum ExitCode {
  kSuccess = 0,
  kLibraryFailure = 1,  // the work failed (the library, the join, Chromium); the reason was shown
  kBadUsageOrInput = 2,  // bad usage or input: a missing file, a project that fails to load ...
};

inline ExitCode exit_code(files::FailureKind kind) {
  return kind == files::kBadInput ? kBadUsageOrInput : kLibraryFailure;
}

}  // namespace repgen::cli
