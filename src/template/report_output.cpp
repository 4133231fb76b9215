#include "template/report_output.h"

#include <utility>

namespace repgen {

ReportOutput::ReportOutput(ReportOutput&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      failed_(std::exchange(other.failed_, false)),
      pieceSize_(other.pieceSize_),
      piece_(std::move(other.piece_)) {
  other.piece_.clear();
}

ReportOutput& ReportOutput::operator=(ReportOutput&& other) noexcept {
  if (this == &other) return *this;
  flush();
  file_ = std::exchange(other.file_, nullptr);
  failed_ = std::exchange(other.failed_, false);
  pieceSize_ = other.pieceSize_;
  piece_ = std::move(other.piece_);
  other.piece_.clear();
  return *this;
}

void ReportOutput::use_pieces_of(std::size_t bytes) {
  // A piece ends after the text that filled it, which is most often small.
  // The room comes first: when it cannot be had, the pieces stay as they were.
  if (piece_.capacity() < bytes + bytes / 8) piece_.reserve(bytes + bytes / 8);
  pieceSize_ = bytes;
}

void ReportOutput::hand_over() {
  if (file_ && std::fwrite(piece_.data(), 1, piece_.size(), file_) != piece_.size())
    failed_ = true;
  piece_.clear();
}

bool ReportOutput::failed() {
  flush();
  return failed_ || (file_ && std::ferror(file_));
}

}  // namespace repgen
