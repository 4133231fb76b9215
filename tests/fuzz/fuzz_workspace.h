// A folder of the fuzzing process's own, for the files that a target cuts
// from its input. The process works in it from the first use on (the design
// data file is read from the current directory), and it is removed with all
// it holds when the process ends normally. Parallel fuzzing processes each
// get their own.
#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// The folder's absolute path; made, and made the current directory, on the
// first call.
const std::string& workspace();

// Writes content to name (relative to the workspace) exactly as given,
// replacing what was there. Aborts when the file cannot be written: a
// target that cannot set up its input would otherwise test nothing.
void put_file(std::string_view name, std::string_view content);
// The whole file, or "" when it is missing.
std::string file_text(std::string_view name);
bool has_file(std::string_view name);
// Makes a folder (relative to the workspace) when it is not there.
void put_folder(std::string_view name);
// Removes a file when it is there.
void drop_file(std::string_view name);

}  // namespace fuzzing
