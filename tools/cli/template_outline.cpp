/*
 * Prints the skeleton of a report in the order it is written, with the template's line numbers
 * beside each piece. slot_lines first reduces the trace to a first and last line per slot;
 * Outline::print then looks the slots up there, while heading walks the trace itself, line by
 * line. The order and the wording are set down in this code and not read from the trace, so a
 * change in what reports write needs the same change here. Line number 0 stands for "no line"
 * throughout.
 */
#include "cli/template_outline.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace repgen::cli {

namespace {

using Slot = CReportTemplate::Slot;

// The template lines of each slot: the line that fills a stored slot last
// (the one in force), the first and last line of a table piece.
struct SlotLines {
  // Value-initialized to zeros, which slot_lines and range rely on to tell an unfilled slot.
  std::array<int, CReportTemplate::kSlotCount> first{}, last{};
};

SlotLines slot_lines(const std::vector<TemplateLineTrace>& trace) {
  SlotLines lines;
  for (const TemplateLineTrace& entry : trace) {
    // kSlotCount marks a line that belongs to no slot; used as an index it would lie just past the
    // arrays.
    if (entry.slot == CReportTemplate::kSlotCount) continue;
    const bool piece = entry.kind == TemplateLineTrace::kTablePiece;
    if (!piece || lines.first[entry.slot] == 0) lines.first[entry.slot] = entry.line;
    lines.last[entry.slot] = entry.line;
  }
  return lines;
}

// Gives "-" for no line, "5" for 5 to 5 and "5-8" for 5 to 8.
std::string range(int first, int last) {
  if (first == 0) return "-";
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// Holds references to the stream and the trace, so both must outlive it; the line table is worked
// out once, at construction.
class Outline {
public:
  Outline(std::ostream& out, const std::vector<TemplateLineTrace>& trace)
      : out_(out), trace_(trace), lines_(slot_lines(trace)) {}

  void print();

private:
  void title(std::string_view text) { out_ << text << '\n'; }
  void row(const std::string& lines, int depth, std::string_view text) {
    std::string head = "  " + lines;
    // Text starts at column 12, or one space after a longer label, so the two never touch: "
    // 12-15" is 7 characters and is padded to 12, while a head of 12 characters grows to 13.
    head.resize(std::max<std::size_t>(head.size() + 1, 12), ' ');
    out_ << head << std::string(2 * depth, ' ') << text << '\n';
  }
  void note(int depth, std::string_view text) { row("", depth, "(" + std::string(text) + ")"); }
  void slot(Slot s, int depth, std::string_view what = "") {
    std::string text = CReportTemplate::slot_name(s);
    if (!what.empty()) text += ", " + std::string(what);
    // A slot that the template leaves unfilled keeps its row, with "-" for its lines, so the
    // reader sees what is absent.
    if (lines_.first[s] == 0) text += ": none";
    // These four slots can span several template lines and show a range; the others show the one
    // line in force.
    const bool piece = s == CReportTemplate::kTableHead || s == CReportTemplate::kTableRow ||
                       s == CReportTemplate::kTableEnd || s == CReportTemplate::kTrailer;
    row(range(lines_.first[s], piece ? lines_.last[s] : lines_.first[s]), depth, text);
  }
  void heading();
  void object_table(int depth);

  std::ostream& out_;
  const std::vector<TemplateLineTrace>& trace_;
  const SlotLines lines_;
};

// The heading lines as the report writes them: runs of lines written as
// they stand, and each line that a marker rebuilds or names.
void Outline::heading() {
  // The run still open, as first and last line; runStart 0 means that none is open.
  int runStart = 0, runEnd = 0;
  const auto flush = [&] {
    if (runStart) row(range(runStart, runEnd), 1, "written as it stands");
    runStart = 0;
  };
  for (const TemplateLineTrace& entry : trace_) {
    // The first table piece ends the heading, whatever follows it in the trace.
    if (entry.kind == TemplateLineTrace::kTablePiece) break;
    if (entry.kind == TemplateLineTrace::kStored) continue;
    if (entry.kind == TemplateLineTrace::kWritten && entry.marker.empty()) {
      // Stored lines are skipped without a flush, so the gap in the numbers is what splits a run:
      // with 1 to 3 written, 4 stored and 5 written, the rows are "1-3" and "5".
      if (runStart && runEnd + 1 != entry.line) flush();
      if (!runStart) runStart = entry.line;
      runEnd = entry.line;
      continue;
    }
    // The open run comes before this line, so it has to be printed first to keep the rows in
    // order.
    flush();
    if (entry.kind == TemplateLineTrace::kWritten)
      row(std::to_string(entry.line), 1, "written as it stands, " + entry.marker + " in it");
    else if (entry.marker == "_DATE_")
      row(std::to_string(entry.line), 1, "written, _DATE_ = the date");
    else if (entry.marker == "_VERSION_")
      row(std::to_string(entry.line), 1, "written, _VERSION_ = the program and its version");
    else if (entry.marker == "_RELOAD_")
      row(std::to_string(entry.line), 1,
          "only while a watch rewrites the report, _RELOAD_ = the reload");
    else
      row(std::to_string(entry.line), 1, "written, " + entry.marker + " removed");
  }
  // Prints a run that reached the end of the heading, which no later line has flushed.
  flush();
}

// Serves both the objects of the items' sections and the streams, which use the same slots; the
// same template line numbers therefore appear in both places, at different depths.
void Outline::object_table(int depth) {
  slot(CReportTemplate::kObjNameLine, depth, "_OBJ_NAME_ = the object, _OBJ_DISP_NAME_ its label");
  slot(CReportTemplate::kTableHead, depth);
  slot(CReportTemplate::kTableRow, depth, "once per attribute shown: _PROP_, _VALUE_, _UNIT_");
  slot(CReportTemplate::kTableEnd, depth);
  struct Messages {
    std::string_view one, many;
    Slot start, body, end;
  };
  // One entry per kind of message, in the order of the rows. A new kind needs its singular and
  // plural wording and its three slots here, and the array's size raised.
  constexpr std::array<Messages, 5> kMessages = {{
      {"note", "notes", CReportTemplate::kNoteStartLine, CReportTemplate::kNoteBodyLine,
       CReportTemplate::kNoteEndLine},
      {"warning", "warnings", CReportTemplate::kWarnStartLine, CReportTemplate::kWarnBodyLine,
       CReportTemplate::kWarnEndLine},
      {"error", "errors", CReportTemplate::kErrorStartLine, CReportTemplate::kErrorBodyLine,
       CReportTemplate::kErrorEndLine},
      {"sizing calculation", "sizing calculations", CReportTemplate::kSizeCalcStartLine,
       CReportTemplate::kSizeCalcBodyLine, CReportTemplate::kSizeCalcEndLine},
      {"sizing note", "sizing notes", CReportTemplate::kSizeNoteStartLine, CReportTemplate::kSizeNoteBodyLine,
       CReportTemplate::kSizeNoteEndLine},
  }};
  // The body is set one level deeper because it repeats within its start and end lines: for notes
  // the rows read "when the object has notes", then "once per note".
  for (const Messages& m : kMessages) {
    slot(m.start, depth, "when the object has " + std::string(m.many));
    slot(m.body, depth + 1, "once per " + std::string(m.one) + ": _PROP_, _VALUE_");
    slot(m.end, depth);
  }
}

// Rows with an empty line label are group headings or notes for parts that have no template line
// of their own; the depth shows what repeats inside what.
void Outline::print() {
  title("The report, in the order it is written:");
  title("Heading");
  heading();
  title("Contents");
  slot(CReportTemplate::kPrStartLine, 1, "_PROJNAME_, _SCENARIONAME_");
  slot(CReportTemplate::kToItemLine, 1, "once per item: _DEST_ITEM_, _TO_ITEM_");
  slot(CReportTemplate::kPrEndLine, 1);
  slot(CReportTemplate::kItEndLine, 1, "when the report is finished");
  title("Items");
  slot(CReportTemplate::kSourceLine, 1, "_SOURCE_");
  slot(CReportTemplate::kScenarioLine, 1, "_SCENARIO_");
  row("", 1, "Per item:");
  slot(CReportTemplate::kDisplayNameLine, 2, "_DISPLAY_NAME_, _AT_ITEM_");
  slot(CReportTemplate::kItemCodeLine, 2, "_ITEM_CODE_");
  slot(CReportTemplate::kItemNameLine, 2, "_ITEM_NAME_");
  note(2, "the costs report file's preliminary excerpt");
  slot(CReportTemplate::kTargetTableLine, 2,
       "once per section the item has: _TARGET_TABLE_, _PROCSIZ_");
  note(2, "the costs report file's links");
  row("", 2, "Per section (process data, sizing data, design data, summary costs):");
  // The section's heading uses the same slot as the name line of each object, so object_table
  // shows this line number again below.
  slot(CReportTemplate::kObjNameLine, 3, "the section's heading: _OBJ_NAME_, _OBJ_DISP_NAME_");
  row("", 3, "Per object of the process and sizing data:");
  object_table(4);
  note(3, "design data and summary costs: tables of their own");
  note(2, "the costs report file's detail excerpt");
  title("Tables of the streams around each process block (with links)");
  row("", 1, "Per block:");
  note(2, "the heading again, as above");
  slot(CReportTemplate::kAppendixHeaderLine, 2, "before the first block's tables only");
  row("", 2, "Per stream:");
  object_table(3);
  title("End");
  note(1, "the report ends after the last table");
  slot(CReportTemplate::kTrailer, 1, "written by single-object reports only");
}

}  // namespace

void print_outline(std::ostream& out, const std::vector<TemplateLineTrace>& trace) {
  Outline(out, trace).print();
}

}  // namespace repgen::cli
