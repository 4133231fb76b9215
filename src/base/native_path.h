// Files by the paths that a host gives: 8-bit texts. On Windows such a text
// is in the process's ANSI code page (the code page of the system's 8-bit
// file functions, which a host's 8-bit texts are in), whatever its letters;
// elsewhere a path is its bytes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace host {

// The path as the file system names it, and back.
std::filesystem::path native_path(const std::string& path);
std::string path_text(const std::filesystem::path& path);

// fopen for such a path, always in binary mode: what a report reads and
// writes is the same bytes on every system (no line-end translation).
// mode is fopen's; "b" is added when it is missing.
std::FILE* open_file(const std::string& path, const char* mode);

}  // namespace host
