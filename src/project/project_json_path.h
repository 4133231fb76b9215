// The JSON pointer of a value in a project file, which every message of a
// problem in the file names: "" for the whole file, "/stores/a~1b/list/2"
// ..., one segment for each object and array open around the value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::project_file {

// Appends the segment of an object's key; a zero character is shown as the
// escape that wrote it.
void append_key_segment(std::string& pointer, std::string_view key);
// Appends the segment of an array's position.
void append_index_segment(std::string& pointer, std::size_t index);

}  // namespace host::project_file
