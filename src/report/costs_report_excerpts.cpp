#include "report/costs_report_excerpts.h"

#include <cstdio>

#include "base/file_reading.h"
#include "base/native_path.h"

namespace repgen {

namespace {

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

bool read_whole_file(const std::string& path, std::string& text) {
  std::FILE* file = host::open_input(path);
  if (!file) return false;
  bool read = false;
  try {
    read = host::read_rest(file, text);
  } catch (...) {
    std::fclose(file);
    throw;
  }
  std::fclose(file);
  return read;
}

}  // namespace

std::string costs_report_path(std::string_view dir, std::string_view fileName) {
  std::string path(dir);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += kPathSeparator;
  path += fileName;
  return path;
}

bool CostsReportExcerpts::load(const std::string& path) {
  text_.clear();
  lines_.clear();
  if (!read_whole_file(path, text_)) {
    text_.clear();
    return false;
  }
  const std::string_view text(text_);
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    end = (end == std::string_view::npos) ? text.size() : end + 1;
    lines_.push_back(text.substr(begin, end - begin));
    begin = end;
  }
  return true;
}

void CostsReportExcerpts::write_section(ReportOutput& out, std::string_view start,
                                        std::string_view end, bool withStartLine) const {
  std::size_t i = 0;
  while (i < lines_.size() && lines_[i].find(start) == std::string_view::npos) ++i;
  if (i == lines_.size()) return;
  // The file is made outside the library: its lines are written as they
  // stand, but for tags that would act on the whole report.
  if (withStartLine) out.write_inert_text(lines_[i]);
  for (i += withStartLine ? 1 : 2; i < lines_.size(); ++i) {
    if (lines_[i].find(end) != std::string_view::npos) break;
    out.write_inert_text(lines_[i]);
  }
}

void CostsReportExcerpts::write_preliminary(ReportOutput& out) const {
  write_section(out, "_PREL_START_", "_PREL_END_", true);
}

void CostsReportExcerpts::write_links(ReportOutput& out) const {
  write_section(out, "_LINKS_START_", "_LINKS_END_", true);
}

void CostsReportExcerpts::write_detail(ReportOutput& out) const {
  out.write_line("<BR>");
  write_section(out, "_TAV_START_", "_TAV_END_", false);
}

}  // namespace repgen
