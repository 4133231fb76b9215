// Where the running program's file is: the command finds the files that are
// installed beside it (its default template) from there.
#pragma once

#include <filesystem>

namespace repgen::cli {

// The absolute path of the running program's file, or an empty path when the
// system does not tell.
std::filesystem::path program_file();

}  // namespace repgen::cli
