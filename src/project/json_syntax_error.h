// The message for a project text that is not JSON, as the project loader
// gives it: "source:line:column: what is wrong" (the column counts bytes
// from 1). The project is read with a faster parser; when that one stops at
// text that is not JSON, this reads the text again to say in words where and
// why, in the same words for a text in memory and for a file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The message for json, or nothing when this reader finds the text to be
// JSON up to a number too large for it (which the loader keeps as text).
std::optional<std::string> json_syntax_error(std::string_view json, std::string_view source);
// The same for the whole of file, read again from its start.
std::optional<std::string> json_syntax_error(std::FILE* file, std::string_view source);

// "source:line:column: " for the byte at offset of json.
std::string text_place(std::string_view json, std::size_t offset, std::string_view source);
// The same for the byte at offset of file, read again from its start; a file
// that cannot be read again (a pipe) counts as one line.
std::string file_place(std::FILE* file, std::size_t offset, std::string_view source);

}  // namespace host
