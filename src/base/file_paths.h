// What a path names: the same file as another path, anything at all, the
// file a write goes to; and removing a file. Paths are the host's 8-bit
// texts (native_path.h).
#pragma once

#include <filesystem>
#include <string>

namespace host {

// True when both paths name one existing file, however they are spelt
// (links followed, "./" and ".." included).
bool same_file(const std::string& a, const std::string& b);

// Whether anything is at path: a file, a folder, or a link, even one to
// nothing.
bool exists(const std::string& path);

// Removes the file (or empty folder, or link) at path; nothing when there is
// none or it cannot go.
void remove_file(const std::string& path);

// The file a write to path goes to: absolute, links followed, a link to a
// file not yet there included (the file is made where it points). loop,
// when given, tells whether the links lead round in a loop (or through more
// links than the system follows), which no write can get through.
std::string written_path(const std::filesystem::path& path, bool* loop = nullptr);

// False when written_path(path) cannot be target (a written_path result),
// told by one look at path itself instead of its every folder: an absolute
// path whose last part is a plain name and not a link is written under that
// name, wherever its folders lead, so a target of another name is not it.
// True whenever that does not settle it.
bool may_be_written_path(const std::filesystem::path& path, const std::string& target);

}  // namespace host
