/*
 * Holds a lock on a file named after the target with ".repgen-lock" added. The constructor returns
 * normally only once the lock is held; otherwise it throws an error naming the path as shown to
 * the user.
 */
#include "target_lock.h"

#include <system_error>

#include "command_error.h"

namespace repgen::cli {

TargetLock::TargetLock(const std::string& path, const std::filesystem::path& shown, bool wait)
    : lock_(path + ".repgen-lock", wait) {
  switch (lock_.outcome()) {
    case os::FileLock::Outcome::kLocked:
      return;
    case os::FileLock::Outcome::kBusy:
      throw CommandError(kBadInput, shown.string() +
                                        " is being written by another run; wait for it to end "
                                        "(or give --wait)");
    case os::FileLock::Outcome::kFailed: {
      // If this check itself fails, the lock's own reason is reported.
      std::error_code error;
      const std::string reason =
          std::filesystem::is_directory(path, error) ? "it is a folder" : lock_.reason();
      throw CommandError(kBadInput, shown.string() + ": cannot be written: " + reason);
    }
  }
}

}  // namespace repgen::cli
