#include "project/project_json_path.h"

namespace host::project_file {

namespace {

// A JSON pointer segment; a zero character is shown as the escape that wrote it.
void append_path_segment(std::string& path, std::string_view segment) {
  path += '/';
  for (char c : segment) {
    if (c == '~')
      path += "~0";
    else if (c == '/')
      path += "~1";
    else if (c == '\0')
      path += "\\u0000";
    else
      path += c;
  }
}

}  // namespace

void append_key_segment(std::string& pointer, std::string_view key) {
  append_path_segment(pointer, key);
}

void append_index_segment(std::string& pointer, std::size_t index) {
  append_path_segment(pointer, std::to_string(index));
}

}  // namespace host::project_file
