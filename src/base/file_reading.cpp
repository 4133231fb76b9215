#include "base/file_reading.h"

#include <cerrno>
#include <cstring>

#include "base/file_status.h"
#include "base/native_path.h"

namespace host {

bool read_rest(std::FILE* file, std::string& text) {
  // The pieces go straight into text: a stream buffer would only copy them.
  std::setvbuf(file, nullptr, _IONBF, 0);
  FileStatus info{};
  std::size_t expected = 0;
  if (status_of_open(file, info) && info.st_size > 0)
    expected = static_cast<std::size_t>(info.st_size);
  // One byte more than the file holds, so that the end shows in the first
  // read; a file that grew meanwhile is read on in larger pieces.
  std::size_t piece = expected + 1 < 4096 ? 4096 : expected + 1;
  for (;;) {
    const std::size_t at = text.size();
    text.resize(at + piece);
    const std::size_t got = std::fread(text.data() + at, 1, piece, file);
    text.resize(at + got);
    if (got < piece) break;
    piece = piece < (std::size_t{1} << 24) ? 2 * piece : piece;
  }
  return std::ferror(file) == 0;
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
