/*
 * Takes the lock in the member initialiser and turns its outcome into a plain return or a Failure,
 * so a TargetLock that was constructed holds its lock until it is destroyed.
 */
#include "files/target_lock.h"

#include <system_error>

#include "base/native_path.h"
#include "files/failure.h"

namespace repgen::files {

std::string lock_path(const std::string& path) { return path + ".repgen-lock"; }

TargetLock::TargetLock(const std::string& path, const std::filesystem::path& shown, bool wait)
    : lock_(lock_path(path), wait) {
  switch (lock_.outcome()) {
    case os::FileLock::Outcome::kLocked:
      return;
    case os::FileLock::Outcome::kBusy:
      throw Failure(kBadInput, host::path_text(shown) +
                                        " is being written by another run; wait for it to end "
                                        "(or give --wait)");
    case os::FileLock::Outcome::kFailed: {
      // The folder check comes after the failure and only picks a clearer reason than the system's
      // own.
      std::error_code error;
      const std::string reason = std::filesystem::is_directory(host::native_path(path), error)
                                     ? "it is a folder"
                                     : lock_.reason();
      throw cannot_write(shown, reason);
    }
  }
}

}  // namespace repgen::files
