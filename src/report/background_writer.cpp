/*
 * Passes pieces from the caller to one thread through a single slot, guarded by a mutex and a
 * condition variable. busy_ marks the slot as full: take sets it, run clears it after the write,
 * and finish waits for that before it sets stopping_. When no thread runs, take writes the piece
 * itself.
 */
#include "report/background_writer.h"

#include <system_error>

namespace repgen {

bool BackgroundWriter::start() {
  if (thread_.joinable()) return true;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void BackgroundWriter::write_piece(const std::string& piece) {
  if (piece.empty()) return;
  const bool whole = std::fwrite(piece.data(), 1, piece.size(), file_) == piece.size();
  if (!whole) {
    std::lock_guard lock(mutex_);
    failed_ = true;
  }
}

void BackgroundWriter::take(std::string& piece) {
  if (!thread_.joinable()) {
    write_piece(piece);
    piece.clear();
    return;
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  // The swap hands over the text without copying it, and the caller gets the earlier piece's
  // buffer to fill again.
  piece_.swap(piece);
  piece.clear();
  busy_ = true;
  changed_.notify_all();
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) return;
    // The piece is the thread's alone while busy_: take waits for it.
    lock.unlock();
    write_piece(piece_);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

bool BackgroundWriter::finish() {
  if (thread_.joinable()) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !busy_; });
      stopping_ = true;
      changed_.notify_all();
    }
    thread_.join();
  }
  return !failed();
}

bool BackgroundWriter::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

}  // namespace repgen
