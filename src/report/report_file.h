// A file that a report opens for itself: a stdio stream written in large
// pieces, and a close that tells whether everything written reached the file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "template/report_output.h"

namespace repgen {

// The size of the pieces in which a report writes each file it opens.
inline constexpr std::size_t kReportFileBuffer = std::size_t{1} << 20;

// The message shown once when a report could not be written whole.
inline constexpr std::string_view kWriteFailedMessage = "Unable to write file.";

// Owns the stream and its buffer; the destructor closes a file still open
// (without judging it). The output stays valid while the file is open.
class ReportFile {
public:
  ReportFile() = default;
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // False for a path that a report must not open for writing: an empty
  // path, a path that ends in a folder separator or names a folder, and a
  // path that names the same file as keep (the template the report reads),
  // which opening would empty or change. Asked before anything is opened, so
  // that a refused report creates no file.
  static bool may_write(const std::string& path, const char* keep = nullptr);
  // Opens path with fopen's mode ("w", "a", ...); false when it cannot be
  // opened or may not be written (above).
  bool open(const std::string& path, const char* mode, const char* keep = nullptr);
  // Before the first write: the output collects pieces of about this many
  // bytes and writes each whole, in one call, when it is full. False when
  // the memory cannot be had; the file then keeps the output's usual pieces
  // and the C library's buffer.
  bool give_buffer(std::size_t bytes);
  // Closes the file; true when every write reached it: no write failed, the
  // stream holds no error, fclose succeeded and the path still names the
  // file (it was not removed or replaced meanwhile). True for a file not
  // open.
  bool close();

  bool is_open() const { return file_ != nullptr; }
  ReportOutput& out() { return out_; }

private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool piecesGiven_ = false;
  ReportOutput out_{nullptr};
};

}  // namespace repgen
