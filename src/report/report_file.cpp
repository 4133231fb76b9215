#include "report/report_file.h"

#include <filesystem>
#include <new>

namespace repgen {

ReportFile::~ReportFile() {
  if (file_) std::fclose(file_);
}

namespace {

bool same_file(const std::string& path, const char* other) {
  if (!other || !*other) return false;
  std::error_code ec;
  return std::filesystem::equivalent(path, other, ec) && !ec;
}

}  // namespace

bool ReportFile::open(const std::string& path, const char* mode, const char* keep) {
  if (file_ || path.empty() || same_file(path, keep)) return false;
  file_ = std::fopen(path.c_str(), mode);
  out_ = ReportOutput(file_);
  return file_ != nullptr;
}

bool ReportFile::give_buffer(std::size_t bytes) {
  if (!file_) return false;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[bytes]);
  if (!buffer) return false;
  if (std::setvbuf(file_, buffer.get(), _IOFBF, bytes) != 0) return true;
  buffer_ = std::move(buffer);
  return true;
}

bool ReportFile::close() {
  if (!file_) return true;
  bool written = !out_.failed();
  if (std::fclose(file_) != 0) written = false;
  file_ = nullptr;
  out_ = ReportOutput(nullptr);
  buffer_.reset();
  return written;
}

}  // namespace repgen
