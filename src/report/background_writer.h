// Writes the pieces of a report file on a thread of its own, so that the
// system's write of one piece overlaps the filling of the next. The thread
// touches nothing but the file it was given, and it ends before finish
// returns: no thread outlives the report call that started it.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "template/report_output.h"

namespace repgen {

class BackgroundWriter final : public ChunkSink {
public:
  // file must be open for writing and unbuffered (the pieces are large); it
  // stays the caller's, who must not touch it until finish has returned.
  explicit BackgroundWriter(std::FILE* file) : file_(file) {}
  ~BackgroundWriter() override { finish(); }
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Starts the thread; false when the system cannot give one, and the pieces
  // are then written at once by take.
  bool start();
  // Waits until the piece before is written, then lets the thread write this
  // one, handing back the string of the piece before, emptied.
  void take(std::string& piece) override;
  // Waits until every piece is written and ends the thread; true when every
  // piece was written whole.
  bool finish();
  bool failed() const override;

private:
  void run();
  void write_piece(const std::string& piece);

  std::FILE* file_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string piece_;        // the piece the thread writes, while busy_
  bool busy_ = false;
  bool stopping_ = false;
  bool failed_ = false;
};

}  // namespace repgen
