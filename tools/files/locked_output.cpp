#include "files/locked_output.h"

#include <system_error>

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

std::string written_path(const fs::path& out) {
  std::error_code error;
  fs::path path = fs::absolute(out, error);
  for (int depth = 0; depth < 40 && fs::is_symlink(path, error); ++depth) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path real = fs::weakly_canonical(path, error);
  return host::path_text(error ? path.lexically_normal() : real);
}

LockedOutput::LockedOutput(const fs::path& out, bool wait)
    : target_(written_path(out)), lock_(target_, out, wait), staged_(cleared(target_), out) {}

}  // namespace repgen::cli
