#include "template/report_output.h"

namespace repgen {

void ReportOutput::write_to_file(std::string_view text) {
  if (!file_ || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

void ReportOutput::write_line(std::string_view text) {
  if (sink_) {
    piece_.append(text);
    piece_.push_back('\n');
    piece_grown();
    return;
  }
  write_to_file(text);
  if (file_ && std::fputc('\n', file_) == EOF) failed_ = true;
}

void ReportOutput::reserve_piece() {
  // A piece ends after the text that filled it, which is most often small.
  if (sink_ && piece_.capacity() < pieceSize_) piece_.reserve(pieceSize_ + pieceSize_ / 8);
}

void ReportOutput::hand_over() {
  sink_->take(piece_);
  piece_.clear();
  reserve_piece();
}

void ReportOutput::flush() {
  if (sink_ && !piece_.empty()) hand_over();
}

bool ReportOutput::failed() const {
  if (sink_) return failed_ || sink_->failed();
  return failed_ || (file_ && std::ferror(file_));
}

}  // namespace repgen
