#include "files/locked_output.h"

#include <system_error>

#include "base/native_path.h"
#include "files/failure.h"
#include "files/interrupted_run.h"

namespace repgen::cli {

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

std::string written_path(const fs::path& out) {
  // As many links as the system follows before it gives up on a path.
  constexpr int kMostLinks = 40;
  std::error_code error;
  fs::path path = fs::absolute(out, error);
  int links = 0;
  for (; links <= kMostLinks && fs::is_symlink(path, error); ++links) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path real = fs::weakly_canonical(path, error);
  if (links > kMostLinks || error == std::errc::too_many_symbolic_link_levels)
    throw cannot_write(out, "too many levels of symbolic links");
  return host::path_text(error ? path.lexically_normal() : real);
}

LockedOutput::LockedOutput(const fs::path& out, bool wait)
    : target_(written_path(out)), lock_(target_, out, wait), staged_(cleared(target_, out), out) {}

}  // namespace repgen::cli
