#include "report/file_rollback.h"

#include <filesystem>
#include <system_error>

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

FileRollback::FileRollback(std::string path, bool append) : path_(std::move(path)) {
  if (append) appendedTo_ = size_of_file(path_);
}

void FileRollback::restore() const {
  if (appendedTo_) {
    cut_file_to(path_, *appendedTo_);
    return;
  }
  std::error_code ignored;
  std::filesystem::remove(host::native_path(path_), ignored);
}

}  // namespace repgen
