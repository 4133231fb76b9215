// Reading whole files: the design data file, costs report files and
// templates are read whole, straight into the text that holds them. (The
// project file is parsed as it is read.)
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace host {

// Appends everything left in file to text, read straight into text in as
// few reads as the file's size allows. It must be the first thing done with
// the stream (it turns the stream's own buffer off). False on a read error,
// with errno as the system left it.
bool read_rest(std::FILE* file, std::string& text);

// Room for the bytes of one file after another, such as the costs report
// file of each item: it grows as a file needs and is kept for the next, and
// it is never cleared before a read, so that a file costs neither an
// allocation nor a pass over its room.
class ReadRoom {
public:
  // What the last read gave (empty before one, or after one that failed);
  // valid until the next read or keep_at_most.
  std::string_view text() const { return {bytes_.get(), size_}; }
  // Reads everything left in file, in place of the text held. As read_rest:
  // the first thing done with the stream; false on a read error, the text
  // then empty. A lack of memory throws std::bad_alloc, the text empty.
  bool read_rest(std::FILE* file);
  // Lets the room go when it holds more than bytes, so that one large file
  // does not keep its room for every file after it. Empties the text.
  void keep_at_most(std::size_t bytes);

private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Opens an input of a report (a template, a costs report file, the design
// data file) for reading. Null when it cannot be opened because it is not
// there or may not be read: the report leaves its part out. When it is
// there but the system lacks the resources to open it (file descriptors,
// memory), a report without it would not be what it should be: that throws
// InputUnavailable, and the report fails.
std::FILE* open_input(const std::string& path);

// What open_input throws. Not a class with virtual functions: it is caught
// when no descriptor may be left, where a sanitizer's check of a virtual
// call would need one.
struct InputUnavailable {
  std::string message;  // "PATH: cannot be opened: Too many open files"
};

}  // namespace host
