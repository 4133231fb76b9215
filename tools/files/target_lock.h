// The lock that a run holds on the file it writes, "<file>.repgen-lock", from
// its start to its end, so that two runs never write one file at once. While
// it is held, whatever temporary files lie beside the file are those of runs
// that were killed, and they can go (remove_leftovers).
#pragma once

#include <filesystem>
#include <string>

#include "files/os_files.h"

namespace repgen::files {

// The lock file of the file at path.
std::string lock_path(const std::string& path);

class TargetLock {
public:
  // Takes the lock on path (absolute; wait: until the run that holds it
  // ends). Throws Failure (bad input) naming shown: "<shown> is being
  // written by another run", or a lock file that cannot be made.
  TargetLock(const std::string& path, const std::filesystem::path& shown, bool wait);

private:
  os::FileLock lock_;
};

}  // namespace repgen::files
