// The one way a report writes: a small output that remembers whether any
// write failed, so that the drivers can tell a failed report from a good one.
//
// It writes either straight to a FILE* (the caller's stream; tests open it
// over a memory stream), or into pieces of its own that it hands to a
// ChunkSink when they are full, so that a file gets its bytes in a few large
// writes and a table writer can build its rows in place.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace repgen {

// Takes the pieces of an output, in order.
class ChunkSink {
public:
  virtual ~ChunkSink() = default;
  // Takes the text of piece, which it may swap for another string; piece
  // comes back empty.
  virtual void take(std::string& piece) = 0;
  // True once writing a piece has failed.
  virtual bool failed() const = 0;
};

class ReportOutput {
public:
  // file stays the caller's; the output neither flushes nor closes it.
  explicit ReportOutput(std::FILE* file) : file_(file) {}
  // Pieces of about pieceSize bytes go to sink, which stays the caller's.
  ReportOutput(ChunkSink* sink, std::size_t pieceSize) : sink_(sink), pieceSize_(pieceSize) {}

  ReportOutput(ReportOutput&&) = default;
  ReportOutput& operator=(ReportOutput&&) = default;

  // The text alone, nothing added ("%s").
  void write_text(std::string_view text) {
    if (sink_) {
      piece_.append(text);
      piece_grown();
      return;
    }
    write_to_file(text);
  }
  // The text and one line feed ("%s\n").
  void write_line(std::string_view text);

  // For a writer that builds its text in place: the piece being filled, to
  // append to, then call piece_grown; null for an output over a FILE*.
  std::string* open_piece() { return sink_ ? &piece_ : nullptr; }
  void piece_grown() {
    if (piece_.size() >= pieceSize_) hand_over();
  }

  // Hands what the output holds to its sink (nothing to do for a FILE*).
  void flush();
  // Makes room for a piece before the first write, so that running out of
  // memory shows before the report starts (std::bad_alloc).
  void reserve_piece();

  // True once a write has failed, or the stream (or sink) reports an error.
  bool failed() const;
  // The stream written to; null for an output over a sink.
  std::FILE* file() const { return file_; }

private:
  void write_to_file(std::string_view text);
  void hand_over();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  ChunkSink* sink_ = nullptr;
  std::size_t pieceSize_ = 0;
  std::string piece_;
};

}  // namespace repgen
