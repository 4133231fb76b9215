// The text of a JSON reader in chunks: a text in memory, or a file read from
// where it stands in chunks of 1 MiB, so that a large file is never held
// whole. A file smaller than a chunk is read in one chunk of its size.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace host {

class JsonChunks {
public:
  explicit JsonChunks(std::string_view text) : cur(text.data()), end(text.data() + text.size()) {}
  // file must be open for reading.
  explicit JsonChunks(std::FILE* file) : file_(file) {}

  // The bytes of the current chunk not read yet: [cur, end).
  const char* cur = nullptr;
  const char* end = nullptr;

  // Reads the next chunk once the current one is read; false at the end,
  // or when reading failed.
  bool refill();
  // The size of the whole text, as far as it is known before reading: a
  // text in memory's, a file's when it tells its size; else 0.
  std::size_t size_hint() const;
  // The position of cur in the whole text.
  std::size_t offset() const { return before_ + static_cast<std::size_t>(cur - start_); }
  // True when reading the file failed; error_number() then tells why.
  bool failed() const { return failed_; }
  int error_number() const { return errno_; }

private:
  std::size_t chunk_size() const;

  std::FILE* file_ = nullptr;
  std::string buffer_;
  const char* start_ = cur;  // of the current chunk
  std::size_t before_ = 0;   // the bytes of the chunks before it
  bool ended_ = false;
  bool failed_ = false;
  int errno_ = 0;
};

}  // namespace host
