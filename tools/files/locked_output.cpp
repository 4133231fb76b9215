#include "files/locked_output.h"

#include <system_error>

#include "base/file_paths.h"
#include "base/native_path.h"

namespace repgen::cli {

namespace fs = std::filesystem;

namespace {

// The target, once what killed runs left beside it is gone: only a run that
// holds the lock may remove it, so this comes after the lock is taken.
fs::path cleared(const std::string& target) {
  remove_leftovers(host::native_path(target));
  return host::native_path(target);
}

}  // namespace

LockedOutput::LockedOutput(const fs::path& out, bool wait)
    : target_(host::written_path(out)), lock_(target_, out, wait), staged_(cleared(target_), out) {}

}  // namespace repgen::cli
