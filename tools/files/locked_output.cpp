#include "files/locked_output.h"

#include <system_error>

#include "base/file_paths.h"
#include "base/native_path.h"
#include "files/failure.h"
#include "files/interrupted_run.h"

namespace repgen::files {

namespace fs = std::filesystem;

namespace {

// The target, once what killed runs left beside it is gone: only a run that
// holds the lock may remove it, so this comes after the lock is taken.
fs::path cleared(const std::string& target, const fs::path& out) {
  undo_file_on_interrupt(out);
  remove_leftovers(host::native_path(target));
  return host::native_path(target);
}

}  // namespace

std::string written_target(const fs::path& out) {
  bool loop = false;
  std::string path = host::written_path(out, &loop);
  if (loop) throw cannot_write(out, "too many levels of symbolic links");
  return path;
}

LockedOutput::LockedOutput(const fs::path& out, bool wait)
    : target_(written_target(out)), lock_(target_, out, wait), staged_(cleared(target_, out), out) {}

}  // namespace repgen::files
