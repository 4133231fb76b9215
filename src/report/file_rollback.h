// What a file was before a report call changed it, so that a call that
// fails can leave it as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace repgen {

// The size of the file at path, or none when there is no file there.
std::optional<std::uintmax_t> size_of_file(const std::string& path);

// Cuts the file at path back to size bytes. False when that fails.
bool cut_file_to(const std::string& path, std::uintmax_t size);

// The file that path names: where it points when it is a symbolic link (so
// that the link stays when the file is replaced or removed), else path.
std::string followed_link(std::string_view path);

// Taken before a call opens a file for writing (emptying it) or for
// appending. restore() puts back what can be put back: a file the call
// created goes, a file appended to is cut back to its earlier size, and a
// file the call emptied goes too (what it held is lost already, and half a
// new report must not stand in its place). Through a symbolic link it acts
// on the file the link points to, and the link stays; what is no regular
// file (a device, a pipe) is left as it is.
class FileRollback {
public:
  FileRollback(std::string path, bool append);
  // The file must be closed first.
  void restore() const;

private:
  std::string path_;
  bool regularOrNone_ = true;  // a regular file or nothing was there before the call
  std::optional<std::uintmax_t> appendedTo_;  // the earlier size, when appending to a file
};

}  // namespace repgen
