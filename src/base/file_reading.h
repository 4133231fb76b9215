// Reading whole files: the design data file, costs report files and
// templates are read whole, straight into the text that holds them. (The
// project file is parsed as it is read.)
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

namespace host {

// Appends everything left in file to text, read straight into text in as
// few reads as the file's size allows. It must be the first thing done with
// the stream (it turns the stream's own buffer off). False on a read error,
// with errno as the system left it.
bool read_rest(std::FILE* file, std::string& text);

// An input that is there but cannot be opened for a lack of the system's
// resources: file descriptors or memory. A report without it would not be
// what it should be, so the report fails; what() names the file and why.
class InputUnavailable : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Opens an input of a report (a template, a costs report file, the design
// data file) for reading. Null when it cannot be opened because it is not
// there or may not be read: the report leaves its part out. Throws
// InputUnavailable when the system lacks the resources to open it.
std::FILE* open_input(const std::string& path);

}  // namespace host
