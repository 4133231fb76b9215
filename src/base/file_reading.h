// Reading whole files: the design data file, costs report files and
// templates are read whole, straight into the text that holds them. (The
// project file is parsed as it is read.)
#pragma once

#include <cstdio>
#include <string>

namespace host {

// Appends everything left in file to text, read straight into text in as
// few reads as the file's size allows. It must be the first thing done with
// the stream (it turns the stream's own buffer off). False on a read error,
// with errno as the system left it.
bool read_rest(std::FILE* file, std::string& text);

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
