// rep_gen_read_template: one pass over a template file that writes the
// template's heading into the report and fills the record's slots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template/report_output.h"
#include "template/report_template.h"

namespace repgen {

// What became of one line of a template, for tools that explain a template.
struct TemplateLineTrace {
  enum Kind { kWritten, kRebuilt, kStored, kTablePiece };
  int line = 0;               // 1-based line number in the file
  std::string text;           // the line as read, line end included
  Kind kind = kWritten;
  CReportTemplate::Slot slot = CReportTemplate::kSlotCount;  // kStored, kTablePiece
  std::string marker;         // the marker word that decided the line, if any
};

// Result 1 when the file was opened and read to its end, 0 when the record has
// no path or the file cannot be opened (nothing written, no slot assigned).
// When trace is given, one entry per line of the file is appended to it.
int rep_gen_read_template(CReportTemplate& reportTemplate, ReportOutput& out,
                          std::vector<TemplateLineTrace>* trace = nullptr);

// Whether the heading's "_RELOAD_" lines are written, with an element that
// has the browser load the page again every second in the marker's place,
// or left out, as they are unless this is set. For a program that rewrites
// a report while it is shown, and only while it does: a report a host
// writes has no such line. Process-wide.
void set_reload_lines(bool written);

// Whether a heading line that word decides is written with a text from
// outside the template in the word's place (the program name, version and
// build for "_VERSION_"): the one kind of outside text that a report writes
// where the heading's line stands, and not after the whole heading.
bool rebuilt_with_outside_text(std::string_view word);

// The words that decide a heading line's fate, in the order they are tested
// ("<TABLE" first); the first one a line holds decides. The texts are static.
std::vector<std::string_view> heading_marker_words();

}  // namespace repgen
