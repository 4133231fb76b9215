// The one way a report writes. Text collects in a piece of the output's own,
// which goes to the stream in one write when it is full and at flush; a
// writer that builds its text in place (a table's rows) appends to the piece
// itself. The output remembers whether any write failed, so that the drivers
// can tell a failed report from a good one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "template/document_tags.h"

namespace repgen {

class ReportOutput {
public:
  // The size of the pieces unless the owner of the stream asks for others.
  static constexpr std::size_t kPieceSize = std::size_t{1} << 16;

  // file stays the caller's: the output neither closes it nor flushes the
  // stream's own buffer. A null file takes the text and drops it.
  explicit ReportOutput(std::FILE* file) : file_(file) {}
  // Hands over what it still holds.
  ~ReportOutput() { flush(); }

  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;
  ReportOutput(ReportOutput&& other) noexcept;
  // Hands over what this output holds before it takes the other's place.
  ReportOutput& operator=(ReportOutput&& other) noexcept;

  // The text alone, nothing added ("%s").
  void write_text(std::string_view text) {
    piece_.append(text);
    piece_grown();
  }
  // The text and one line feed ("%s\n").
  void write_line(std::string_view text) {
    piece_.append(text);
    piece_.push_back('\n');
    piece_grown();
  }

  // A text from outside the template (a file made elsewhere) as it stands
  // but for its document tags, made inert (document_tags.h).
  void write_inert_text(std::string_view text) {
    append_inert(piece_, text);
    piece_grown();
  }

  // For a writer that builds its text in place: the piece being filled, to
  // append to (never to change what it holds), then call piece_grown.
  std::string& piece() { return piece_; }
  void piece_grown() {
    if (piece_.size() >= pieceSize_) hand_over();
  }

  // Hands what the output holds to the stream.
  void flush() {
    if (!piece_.empty()) hand_over();
  }
  // Pieces of about this many bytes from now on, with their room made at
  // once, so that running out of memory shows before the report starts
  // (std::bad_alloc; the pieces then stay as they were).
  void use_pieces_of(std::size_t bytes);

  // True once a write has failed or the stream reports an error; hands over
  // what the output holds first, so that the answer covers every write.
  bool failed();
  // The stream written to; null for an output that drops its text.
  std::FILE* file() const { return file_; }

private:
  void hand_over();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::size_t pieceSize_ = kPieceSize;
  std::string piece_;
};

}  // namespace repgen
