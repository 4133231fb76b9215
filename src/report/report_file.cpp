#include "report/report_file.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "base/file_paths.h"
#include "base/file_status.h"
#include "base/native_path.h"

namespace repgen {

ReportFile::~ReportFile() {
  if (!file_) return;
  out_.flush();
  std::fclose(file_);
}

bool ReportFile::may_write(const std::string& path, const char* keep) {
  if (path.empty() || path.back() == '/') return false;
#ifdef _WIN32
  if (path.back() == '\\') return false;
#endif
  std::error_code ec;
  if (std::filesystem::is_directory(host::native_path(path), ec)) return false;
  return !(keep && *keep && host::same_file(path, keep));
}

bool ReportFile::open(const std::string& path, const char* mode, const char* keep) {
  if (file_ || !may_write(path, keep)) return false;
  // The path is kept first: should that take memory there is not, no file
  // has been made yet that the caller would not know to remove.
  path_ = path;
  file_ = host::open_file(path, mode);
  chunksGiven_ = false;
  out_ = ReportOutput(file_);
  return file_ != nullptr;
}

bool ReportFile::give_buffer(std::size_t bytes) {
  if (!file_ || chunksGiven_) return false;
  try {
    out_.use_chunks_of(bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The chunks are written whole: a stdio buffer would only copy them. Nothing
  // has reached the stream yet, as setvbuf needs.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  chunksGiven_ = true;
  return true;
}

namespace {

// The path still names the file the stream writes: it was neither removed
// (its folder with it) nor replaced while the report ran. A file told by
// no number (some systems give every file the inode 0) counts by its path.
bool still_there(std::FILE* file, const std::string& path) {
#ifdef _WIN32
  // Windows tells no file numbers (every st_ino is 0), and its 8-bit stat
  // knows no path longer than MAX_PATH, which the report's own file may
  // have: that the path names a file is what can be told.
  (void)file;
  std::error_code error;
  return std::filesystem::is_regular_file(host::native_path(path), error);
#else
  host::FileStatus open{}, named{};
  if (!host::status_of_path(path.c_str(), named)) return false;
  if (!host::status_of_open(file, open)) return true;
  if (open.st_ino == 0 && named.st_ino == 0) return true;
  return open.st_ino == named.st_ino && open.st_dev == named.st_dev;
#endif
}

}  // namespace

bool ReportFile::close() {
  if (!file_) return true;
  out_.flush();
  bool written = !out_.failed() && still_there(file_, path_);
  if (std::fclose(file_) != 0) written = false;
  file_ = nullptr;
  out_ = ReportOutput(nullptr);
  return written;
}

}  // namespace repgen
