#include "report/report_file.h"

#include <filesystem>
#include <new>
#include <utility>

namespace repgen {

ReportFile::~ReportFile() {
  end_writer();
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
  if (!file_ || writer_) return false;
  try {
    auto writer = std::make_unique<BackgroundWriter>(file_);
    ReportOutput pieces(writer.get(), bytes);
    pieces.reserve_piece();
    // The pieces are written whole: a stdio buffer would only copy them.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    writer->start();
    writer_ = std::move(writer);
    out_ = std::move(pieces);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool ReportFile::end_writer() {
  if (!writer_) return true;
  out_.flush();
  const bool written = writer_->finish();
  out_ = ReportOutput(nullptr);
  writer_.reset();
  return written;
}

bool ReportFile::close() {
  if (!file_) return true;
  bool written = end_writer() && !out_.failed();
  if (std::fclose(file_) != 0) written = false;
  file_ = nullptr;
  out_ = ReportOutput(nullptr);
  return written;
}

}  // namespace repgen
