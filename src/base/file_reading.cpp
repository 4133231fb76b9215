#include "base/file_reading.h"

#include <cerrno>
#include <cstring>

#include "base/file_status.h"
#include "base/native_path.h"

namespace host {

bool read_rest(std::FILE* file, std::string& text) {
  // The chunks go straight into text: a stream buffer would only copy them.
  std::setvbuf(file, nullptr, _IONBF, 0);
  FileStatus info{};
  std::size_t expected = 0;
  if (status_of_open(file, info) && info.st_size > 0)
    expected = static_cast<std::size_t>(info.st_size);
  // One byte more than the file holds, so that the end shows in the first
  // read; a file that grew meanwhile is read on in larger chunks.
  std::size_t chunk = expected + 1 < 4096 ? 4096 : expected + 1;
  for (;;) {
    const std::size_t at = text.size();
    text.resize(at + chunk);
    const std::size_t got = std::fread(text.data() + at, 1, chunk, file);
    text.resize(at + got);
    if (got < chunk) break;
    chunk = chunk < (std::size_t{1} << 24) ? 2 * chunk : chunk;
  }
  return std::ferror(file) == 0;
}

bool ReadRoom::read_rest(std::FILE* file) {
  std::setvbuf(file, nullptr, _IONBF, 0);
  // Empty until the file is read whole, whatever ends the read.
  size_ = 0;
  // The room a file after the first most often has already: the first read
  // asks for all of it and tells the end (fread reads on until the end or the
  // count), with no need to ask the file's size. Only a file that fills the
  // room is asked its size, so that the rest comes in one more read.
  constexpr std::size_t kFirstRoom = std::size_t{1} << 14;
  if (capacity_ == 0) {
    bytes_.reset(new char[kFirstRoom]);
    capacity_ = kFirstRoom;
  }
  std::size_t size = 0;
  bool sized = false;
  for (;;) {
    const std::size_t chunk = capacity_ - size;
    const std::size_t got = std::fread(bytes_.get() + size, 1, chunk, file);
    size += got;
    if (got < chunk) break;
    std::size_t wanted = 2 * capacity_;
    FileStatus info{};
    if (!sized && status_of_open(file, info) && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) >= capacity_)
      wanted = static_cast<std::size_t>(info.st_size) + 1;
    sized = true;
    std::unique_ptr<char[]> grown(new char[wanted]);
    std::memcpy(grown.get(), bytes_.get(), size);
    bytes_ = std::move(grown);
    capacity_ = wanted;
  }
  if (std::ferror(file) != 0) return false;
  size_ = size;
  return true;
}

void ReadRoom::keep_at_most(std::size_t bytes) {
  size_ = 0;
  if (capacity_ <= bytes) return;
  bytes_.reset();
  capacity_ = 0;
}

std::FILE* open_input(const std::string& path) {
  errno = 0;
  std::FILE* file = open_file(path, "r");
  if (file) return file;
  const int error = errno;
  if (error == EMFILE || error == ENFILE || error == ENOMEM)
    throw InputUnavailable{path + ": cannot be opened: " + std::strerror(error)};
  return nullptr;
}

}  // namespace host
