#include "template/report_output.h"

namespace repgen {

void ReportOutput::write_text(std::string_view text) {
  if (!file_ || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

void ReportOutput::write_line(std::string_view text) {
  write_text(text);
  if (file_ && std::fputc('\n', file_) == EOF) failed_ = true;
}

bool ReportOutput::failed() const { return failed_ || (file_ && std::ferror(file_)); }

}  // namespace repgen
