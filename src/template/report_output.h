// The one way a report writes: a small output over a FILE* that remembers
// whether any write failed, so that the drivers can tell a failed report
// from a good one. Tests open it over a memory stream.
#pragma once

#include <cstdio>
#include <string_view>

namespace repgen {

class ReportOutput {
public:
  // file stays the caller's; the output neither flushes nor closes it.
  explicit ReportOutput(std::FILE* file) : file_(file) {}

  // The text alone, nothing added ("%s").
  void write_text(std::string_view text);
  // The text and one line feed ("%s\n").
  void write_line(std::string_view text);

  // True once a write has failed, or the stream reports an error.
  bool failed() const;
  std::FILE* file() const { return file_; }

private:
  std::FILE* file_;
  bool failed_ = false;
};

}  // namespace repgen
