// A finished report cut into parts that the browser prints one by one: a
// browser lays out and prints a document of thousands of pages ever slower
// and in ever more memory, a few items at a time it does neither.
//
// The report is read once, a block at a time, and cut where a section
// begins (each item of a report is a section of its own) or where the
// report's heading comes again (before the streams of each process block).
// Every part but the first starts with the report's heading up to its body,
// so that it has the report's styles and script, then the start tags of the
// sections open at its cut, then its own bytes: nothing of the report is
// left out or written twice.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace repgen::print {

// How many sections or heading copies a part holds at most.
constexpr std::size_t kSectionsPerPart = 10;

// Writes the parts of report into folder as part-1.html, part-2.html and so
// on, and returns their paths in order; nothing, and no file, when the
// report fits into one part (or has no body to cut). Throws
// Failure (kFailed) with the reason when a file cannot be read or written.
std::vector<std::filesystem::path> write_report_parts(const std::filesystem::path& report,
                                                      const std::filesystem::path& folder,
                                                      std::size_t sectionsPerPart = kSectionsPerPart);

// The ids of the elements of an HTML file, as its attributes spell them
// (id="..." or id='...'), added to ids. Throws Failure (kFailed) when the
// file cannot be read.
void add_element_ids(const std::filesystem::path& html, std::unordered_set<std::string>& ids);

}  // namespace repgen::print
