// Working in another directory for a while: the library reads the design
// data file "BPROJID" from the current directory.
#pragma once

#include <filesystem>

namespace repgen::cli {

// Makes dir the current directory for the life of the object and goes back
// to the previous one when it ends. Throws Failure (bad input) naming
// dir when it cannot change there. Every relative path the caller means must
// have been made absolute before.
class WorkingDirectory {
public:
  explicit WorkingDirectory(const std::filesystem::path& dir);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
  std::filesystem::path previous_;
};

}  // namespace repgen::cli
