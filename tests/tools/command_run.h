// The repgen command run as a user runs it: the program in a process of its
// own, in the current directory and environment of the test.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct CommandRun {
  int exit = -1;
  std::string out;
  std::string err;
};

CommandRun repgen(const std::vector<std::string>& args);

// The names of the files in a folder.
std::set<std::string> files_in(const std::filesystem::path& dir);

}  // namespace testing_support
