#include "base/file_paths.h"

#include <system_error>

#include "base/native_path.h"

namespace host {

namespace fs = std::filesystem;

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(native_path(a), native_path(b), error) && !error;
}

bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(native_path(path), error));
}

void remove_file(const std::string& path) {
  std::error_code ignored;
  fs::remove(native_path(path), ignored);
}

std::string written_path(const fs::path& out, bool* loop) {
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
  if (loop) *loop = links > kMostLinks || error == std::errc::too_many_symbolic_link_levels;
  return path_text(error ? path.lexically_normal() : real);
}

bool may_be_written_path(const fs::path& path, const std::string& target) {
  const fs::path name = path.filename();
  if (!path.is_absolute() || name.empty() || name == "." || name == "..") return true;
  if (name.native() == native_path(target).filename().native()) return true;
  // Anything but a plain answer (a folder that cannot be searched, links
  // in a loop) leaves it to written_path, which reports such paths itself.
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  return error || fs::is_symlink(status);
}

}  // namespace host
