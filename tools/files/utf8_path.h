// Paths kept in UTF-8 files: the project file's "report" object and the
// open report's record. On Windows a path there is decoded from UTF-8, and
// a path written there is encoded so, whatever the ANSI code page of the
// host's texts; a POSIX path is its bytes both ways.
#pragma once

#include <filesystem>
#include <string>

namespace repgen::files {

std::filesystem::path path_from_utf8(const std::string& text);
std::string utf8_text(const std::filesystem::path& path);

}  // namespace repgen::files
