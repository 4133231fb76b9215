#include "project/json_chunks.h"

#include <cerrno>
#include <cstdint>

#include "base/file_status.h"

namespace host {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

}  // namespace

std::size_t JsonChunks::chunk_size() const {
  // A byte more than a small file holds, so that its end shows in the first
  // read; anything else (a pipe) in the usual chunks.
  FileStatus info{};
  if (status_of_open(file_, info) && is_regular(info) && info.st_size >= 0 &&
      static_cast<std::uint64_t>(info.st_size) < kChunk)
    return static_cast<std::size_t>(info.st_size) + 1;
  return kChunk;
}

std::size_t JsonChunks::size_hint() const {
  if (!file_) return static_cast<std::size_t>(end - start_);
  FileStatus info{};
  if (!status_of_open(file_, info) || info.st_size < 0) return 0;
  return static_cast<std::size_t>(info.st_size);
}

bool JsonChunks::refill() {
  if (cur < end) return true;
  if (!file_ || ended_) return false;
  before_ += static_cast<std::size_t>(end - start_);
  if (buffer_.empty()) buffer_.resize(chunk_size());
  const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (n < buffer_.size()) {
    ended_ = true;
    if (std::ferror(file_)) {
      failed_ = true;
      errno_ = errno;
    }
  }
  start_ = cur = buffer_.data();
  end = cur + n;
  return n > 0 && !failed_;
}

}  // namespace host
