/*
 * Switches the current directory of the whole process, so relative paths in other threads change
 * meaning too, and nested objects must end in reverse order.
 */
#include "cli/working_directory.h"

#include <system_error>

#include "base/native_path.h"
#include "files/failure.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;

WorkingDirectory::WorkingDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::error_code error;
  std::filesystem::current_path(dir, error);
  // Throwing here means that the destructor does not run, and the directory has not changed.
  if (error)
    throw Failure(
        kBadInput, host::path_text(dir) + ": cannot work in this directory: " + error.message());
}

// An exception leaving a destructor would end the program, so a failed return is dropped.
WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;  // the previous directory was there a moment ago
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace repgen::cli
