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

}  // namespace host
