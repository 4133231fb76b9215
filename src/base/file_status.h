// The system's record of a file (its stat), asked the same way on every
// platform: of an open stream, or of a path.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>

namespace host {

#ifdef _WIN32
using FileStatus = struct _stat64;
inline bool status_of_open(std::FILE* file, FileStatus& status) {
  return _fstat64(_fileno(file), &status) == 0;
}
inline bool status_of_path(const char* path, FileStatus& status) {
  return _stat64(path, &status) == 0;
}
#else
using FileStatus = struct stat;
inline bool status_of_open(std::FILE* file, FileStatus& status) {
  return fstat(fileno(file), &status) == 0;
}
inline bool status_of_path(const char* path, FileStatus& status) {
  return stat(path, &status) == 0;
}
#endif

// A regular file: its size is what reading it gives (a pipe's or a
// device's says nothing).
inline bool is_regular(const FileStatus& status) { return (status.st_mode & S_IFMT) == S_IFREG; }

}  // namespace host
