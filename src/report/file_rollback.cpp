/*
 * Notes what stands at a path before a call writes to it, and undoes the write on request. The
 * constructor takes the file type and, for appending, the size; from these restore chooses between
 * leaving the path alone, cutting the file back and removing it. File system failures arrive as
 * error codes, and restore reports none.
 */
#include "report/file_rollback.h"

#include <filesystem>
#include <system_error>

#include "base/file_paths.h"
#include "base/native_path.h"

namespace repgen {

std::optional<std::uintmax_t> size_of_file(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(host::native_path(path), error);
  if (error) return std::nullopt;
  return size;
}

bool cut_file_to(const std::string& path, std::uintmax_t size) {
  std::error_code error;
  std::filesystem::resize_file(host::native_path(path), size, error);
  return !error;
}

std::string followed_link(std::string_view path) {
  const std::string text(path);
  const std::filesystem::path native = host::native_path(text);
  std::error_code error;
  // A link to nothing stays as it is.
  if (std::filesystem::is_symlink(native, error) && std::filesystem::exists(native, error))
    return host::written_path(native);
  return text;
}

FileRollback::FileRollback(std::string path, bool append) : path_(std::move(path)) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(host::native_path(path_), error).type();
  // status follows symbolic links, so a link to nothing counts as not_found. A failed query gives
  // neither type, and restore then does nothing.
  regularOrNone_ = type == std::filesystem::file_type::regular ||
                   type == std::filesystem::file_type::not_found;
  // Stays empty when no file exists yet, so restore removes the file instead of cutting it.
  if (append) appendedTo_ = size_of_file(path_);
}

void FileRollback::restore() const {
  if (!regularOrNone_) return;
  if (appendedTo_) {
    cut_file_to(path_, *appendedTo_);
    return;
  }
  // Resolved only now: a link that pointed at nothing before the call points
  // at the file the call made.
  std::error_code ignored;
  std::filesystem::remove(host::native_path(followed_link(path_)), ignored);
}

}  // namespace repgen
