// An item's costs report file: HTML made outside the library, of which a
// multi-item report copies three marked sections into the item's part of
// the report.
//
// Each section starts at the first line of the file that holds its start
// marker and ends before the next line that holds its end marker, or at the
// end of the file. Markers are found anywhere within a line; lines are
// whole lines, however long, and are copied unchanged, but for the "<" of
// the tags that act on the whole document (document_tags.h), written "&lt;".
//
//   preliminary  "_PREL_START_" .. "_PREL_END_"   start line and the lines after it
//   links        "_LINKS_START_" .. "_LINKS_END_" start line and the lines after it
//   detail       "_TAV_START_" .. "_TAV_END_"     "<BR>" and a line feed, then the
//                                                lines after the one that follows
//                                                the start line
#pragma once

#include <string>
#include <string_view>

#include "base/file_reading.h"
#include "template/report_output.h"

namespace repgen {

// The costs report file's path: dir, the separator of the platform unless
// dir already ends with "/" or "\" (none for an empty dir), then fileName.
std::string costs_report_path(std::string_view dir, std::string_view fileName);
// The same into path, whose room stays for the next.
void costs_report_path(std::string& path, std::string_view dir, std::string_view fileName);

class CostsReportExcerpts {
public:
  // The file's bytes go into room, which must outlive this object: a report
  // gives every item's excerpts the same room, kept from item to item.
  explicit CostsReportExcerpts(host::ReadRoom& room) : room_(room) {}
  CostsReportExcerpts() : room_(ownRoom_) {}
  CostsReportExcerpts(const CostsReportExcerpts&) = delete;
  CostsReportExcerpts& operator=(const CostsReportExcerpts&) = delete;

  // Reads the whole file; false when it cannot be opened or read, and the
  // item then has no excerpts.
  bool load(const std::string& path);

  // Each writes its section; nothing when the file does not hold the start
  // marker (the detail excerpt still writes its "<BR>" line).
  void write_preliminary(ReportOutput& out) const;
  void write_links(ReportOutput& out) const;
  void write_detail(ReportOutput& out) const;

private:
  // Writes the section whose start line holds start, up to the next line
  // holding end: the start line and the lines after it, or (withStartLine
  // false) only the lines after the one that follows the start line.
  void write_section(ReportOutput& out, std::string_view start, std::string_view end,
                     bool withStartLine) const;

  host::ReadRoom ownRoom_;
  host::ReadRoom& room_;
};

}  // namespace repgen
