// A finished report cut into parts that the browser prints one by one: a
// browser lays out and prints a document of thousands of pages ever slower
// and in ever more memory, a few items at a time it does neither.
//
// The report is read once, a block at a time, and cut where a section
// begins (each item of a report is a section of its own) or where the
// report's heading comes again (before the streams of each process block).
// Its front, the heading and the contents before the first section, is cut
// too, between lines: the contents has a line for every item, a link to
// it, and a browser given all of them at once takes gigabytes. A front line
// that holds a link to a place in the page is a contents line; the front is
// cut before one, when the part holds enough of them and every element
// open there is a container that can be opened again (a list, nav, div,
// main, article, aside, header or footer).
// Every part but the first starts with the report's heading up to its body,
// so that it has the report's styles and script, then the start tags of the
// elements open at its cut, then its own bytes: nothing of the report is
// left out or written twice. An ordered list opened again starts at the
// number its next entry has in the whole report.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace repgen::print {

// How much a part holds at most: sections or heading copies, and lines of
// the contents (a contents line costs the browser about as much as a
// fiftieth of an item).
struct PartLimits {
  std::size_t sections = 10;
  std::size_t contentsLines = 500;
};

// A part of the report. For a part that begins within the contents, how
// many contents lines came before it: in the whole report first, then
// within each element opened again at its start, the outermost first (the
// print numbers the contents on from these); empty for any other part.
struct ReportPart {
  std::filesystem::path file;
  std::vector<std::size_t> contentsBefore;
  bool operator==(const ReportPart&) const = default;
};

// Writes the parts of report into folder as part-1.html, part-2.html and so
// on, and returns them in order; nothing, and no file, when the report fits
// into one part (or has no body to cut). Throws Failure (kFailed) with the
// reason when a file cannot be read or written.
std::vector<ReportPart> write_report_parts(const std::filesystem::path& report,
                                           const std::filesystem::path& folder, PartLimits limits = {});

// The ids of the elements of an HTML file, as its attributes spell them
// (id="..." or id='...'), added to ids. Throws Failure (kFailed) when the
// file cannot be read.
void add_element_ids(const std::filesystem::path& html, std::unordered_set<std::string>& ids);

}  // namespace repgen::print
