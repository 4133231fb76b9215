// Report completion: joining a multi-item report's companion file to its
// main file.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

// The companion file's path: the last character of the main path replaced by
// "!", or by "_" when the path already ends in "!". An empty path has none
// (the result is empty).
std::string companion_path(std::string_view reportPath);

// Appends gItemsEndLine and then the whole companion file to the main file
// and deletes the companion file. 0 when either file cannot be opened, or
// when writing the main file fails (the companion file is then kept).
int rep_gen_terminate_report(std::string_view reportPath);

}  // namespace repgen
