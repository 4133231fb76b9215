#include "template/report_output.h"

#include <utility>

namespace repgen {

ReportOutput::ReportOutput(ReportOutput&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      failed_(std::exchange(other.failed_, false)),
      chunkSize_(other.chunkSize_),
      chunk_(std::move(other.chunk_)) {
  other.chunk_.clear();
}

ReportOutput& ReportOutput::operator=(ReportOutput&& other) noexcept {
  if (this == &other) return *this;
  flush();
  file_ = std::exchange(other.file_, nullptr);
  failed_ = std::exchange(other.failed_, false);
  chunkSize_ = other.chunkSize_;
  chunk_ = std::move(other.chunk_);
  other.chunk_.clear();
  return *this;
}

void ReportOutput::use_chunks_of(std::size_t bytes) {
  // A chunk ends after the text that filled it, which is most often small.
  // The room comes first: when it cannot be had, the chunks stay as they were.
  if (chunk_.capacity() < bytes + bytes / 8) chunk_.reserve(bytes + bytes / 8);
  chunkSize_ = bytes;
}

void ReportOutput::hand_over() {
  if (file_ && std::fwrite(chunk_.data(), 1, chunk_.size(), file_) != chunk_.size())
    failed_ = true;
  chunk_.clear();
}

bool ReportOutput::failed() {
  flush();
  return failed_ || (file_ && std::ferror(file_));
}

}  // namespace repgen
