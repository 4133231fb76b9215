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

bool read_whole_file(const std::string& path, host::ReadRoom& room) {
  std::FILE* file = host::open_input(path);
  if (!file) return false;
  bool read = false;
  try {
    read = room.read_rest(file);
  } catch (...) {
    std::fclose(file);
    throw;
  }
  std::fclose(file);
  return read;
}

}  // namespace

std::string costs_report_path(std::string_view dir, std::string_view fileName) {
  std::string path;
  costs_report_path(path, dir, fileName);
  return path;
}

void costs_report_path(std::string& path, std::string_view dir, std::string_view fileName) {
  path.assign(dir);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += kPathSeparator;
  path += fileName;
}

bool CostsReportExcerpts::load(const std::string& path) {
  room_.keep_at_most(std::size_t{1} << 22);
  return read_whole_file(path, room_);
}

namespace {

// The start of the line that holds the byte at pos.
std::size_t line_start(std::string_view text, std::size_t pos) {
  const std::size_t feed = pos == 0 ? std::string_view::npos : text.rfind('\n', pos - 1);
  return feed == std::string_view::npos ? 0 : feed + 1;
}

// The start of the line after the one that holds the byte at pos, or the
// text's end.
std::size_t next_line(std::string_view text, std::size_t pos) {
  const std::size_t feed = text.find('\n', pos);
  return feed == std::string_view::npos ? text.size() : feed + 1;
}

}  // namespace

void CostsReportExcerpts::write_section(ReportOutput& out, std::string_view start,
                                        std::string_view end, bool withStartLine) const {
  // No marker holds a line feed, so the first line that holds one is the
  // line of its first place at or after where the search begins.
  const std::string_view text = room_.text();
  const std::size_t startAt = text.find(start);
  if (startAt == std::string_view::npos) return;
  const std::size_t afterStartLine = next_line(text, startAt);
  const std::size_t from =
      withStartLine ? line_start(text, startAt) : next_line(text, afterStartLine);
  const std::size_t endAt = text.find(end, withStartLine ? afterStartLine : from);
  const std::size_t to = endAt == std::string_view::npos ? text.size() : line_start(text, endAt);
  // The file is made outside the library: its lines are written as they
  // stand, but for tags that would act on the whole report. The lines go
  // as one text: a tag cannot run across a line feed.
  if (from < to) out.write_inert_text(text.substr(from, to - from));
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
