/*
 * Turns the line trace of one template parse into warnings about lines that the parse treated in a
 * way their author probably did not expect. Trace entries go through one TemplateCheck in line
 * order: heading lines are judged on the spot, while table lines also move a stage that mirrors
 * how the table is cut into head, row, end and trailer. What can only be known once the last line
 * has passed, such as an unfinished table, an incomplete row prototype or the final link line,
 * waits in members until finish. There the leftover findings are added and everything is sorted by
 * line.
 */
#include "template/template_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "base/ascii_fold.h"
#include "base/closest_words.h"

namespace repgen {

namespace {

using Slot = CReportTemplate::Slot;

constexpr std::string_view kTableStart = "<TABLE";
// The blank belongs to the match: a bare "<TR>" does not start the row prototype.
constexpr std::string_view kRowStart = "<TR ";
constexpr std::string_view kRowEnd = "</TR>";
constexpr std::string_view kDest = "_DEST_";
constexpr std::string_view kValue = "_VALUE_";
constexpr std::string_view kLinkMarker = "_TABLE_VALUE_LINK_";

std::string quoted(std::string_view word) {
  std::string text = "\"";
  text += word;
  text += '"';
  return text;
}

// The 1-based column of a place in a line; 0 for none.
int column_of(size_t at) { return at == std::string::npos ? 0 : static_cast<int>(at) + 1; }

// The words the sections fill in, beside the heading's marker words.
constexpr std::array<std::string_view, 10> kFilledWords = {
    "_OBJ_DISP_NAME_", "_AT_ITEM_", "_PROJNAME_", "_SCENARIONAME_", "_DEST_ITEM_",
    "_PROCSIZ_",       "_PROP_",    "_VALUE_",    "_UNIT_",         "_DEST_"};

// Digits, small letters and "!" end a run, which is why marker_slips looks at the "!" before a
// word separately.
bool marker_letter(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }

bool holds(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// What the parser did with a heading line that a marker word decided.
std::string fate_of(const TemplateLineTrace& entry) {
  // A table piece falls through to the last return. lost_markers is reached with a table entry
  // only for the "<TABLE" line, so that answer fits every such call.
  switch (entry.kind) {
    case TemplateLineTrace::kStored:
      return std::string("the line is stored in ") + CReportTemplate::slot_name(entry.slot);
    case TemplateLineTrace::kRebuilt:
      if (entry.marker == "_DATE_") return "the line is written with the date in place";
      if (entry.marker == "_VERSION_") return "the line is written with the version in place";
      if (entry.marker == "_RELOAD_")
        return "the line is written only while a watch rewrites the report, with a reload in place";
      return "the line is written with the marker removed";
    case TemplateLineTrace::kWritten:
      return "the line is written as it stands";
    case TemplateLineTrace::kTablePiece:
      break;
  }
  return "the table starts on this line";
}

// Walks the trace once, in line order, and collects the warnings.
class TemplateCheck {
public:
  // Two lists, because they answer different questions: markerWords_ holds the words that decide a
  // heading line, "<TABLE" among them, and allWords_ adds the words filled in later but leaves
  // "<TABLE" out. Words such as "_PROP_" belong in the table, so only markerWords_ serves to
  // report strays there.
  TemplateCheck() : markerWords_(heading_marker_words()), allWords_(template_marker_words()) {}

  // Entries must come in line order, and each must outlive the call to finish, since linkLine_
  // keeps a pointer to one of them.
  void take(const TemplateLineTrace& entry);
  std::vector<TemplateWarning> finish();

private:
  // Where the table's cutting stands, as the trace shows it.
  enum class Stage { kHeading, kHeadRows, kBeforeRow, kRow, kTableEnd, kTrailer };

  void heading_line(const TemplateLineTrace& entry);
  void table_line(const TemplateLineTrace& entry);
  void lost_markers(const TemplateLineTrace& entry);
  void unrecognised_markers(const TemplateLineTrace& entry);
  void row_words();
  void link_line();
  void early_end();
  // Takes the kind before the text, the reverse of TemplateWarning's own order. Column 0 speaks of
  // the line as a whole.
  void warn(int line, std::string_view kind, std::string text, int column = 0) {
    warnings_.push_back({line, std::move(text), std::string(kind), column});
  }
  void marker_slips(const TemplateLineTrace& entry);

  const std::vector<std::string_view> markerWords_;
  const std::vector<std::string_view> allWords_;
  std::vector<TemplateWarning> warnings_;
  // Moves on only at lines whose trace entry names a marker, so its value at finish tells which
  // piece of the table was never closed.
  Stage stage_ = Stage::kHeading;
  std::map<Slot, int> storedAt_;  // the line that last filled each stored slot
  // Points into the caller's trace, at the last line stored as the link line; null when there was
  // none.
  const TemplateLineTrace* linkLine_ = nullptr;
  int tableLine_ = 0;
  // 0 until the line is seen, which row_words reads as "no row prototype", as real lines count
  // from 1.
  int rowLine_ = 0;
  int lastLine_ = 0;
  // The text of every table row line joined, so that a word counts wherever in the prototype it
  // stands.
  std::string row_;
  bool unseenHeadRowEnd_ = false;  // "</TR>" on the "<TABLE" line
  bool unseenRowEnd_ = false;      // "</TR>" on the "<TR " line
};

void TemplateCheck::take(const TemplateLineTrace& entry) {
  lastLine_ = entry.line;
  marker_slips(entry);
  if (entry.kind == TemplateLineTrace::kTablePiece)
    table_line(entry);
  else
    heading_line(entry);
}

void TemplateCheck::heading_line(const TemplateLineTrace& entry) {
  // Searches without regard to case, so "<Table" and "<table" are both found; the message quotes
  // the spelling used in the line.
  const size_t tag = host::fold_find(entry.text, "<table");
  if (tag != std::string::npos)
    warn(entry.line, "table-tag-case",
         quoted(std::string_view(entry.text).substr(tag, kTableStart.size())) +
             " does not start the table (only \"<TABLE\" in capitals does); the line stays in "
             "the heading",
         column_of(tag));
  lost_markers(entry);
  if (entry.kind != TemplateLineTrace::kStored) return;
  auto [at, first] = storedAt_.try_emplace(entry.slot, entry.line);
  if (!first) {
    warn(entry.line, "slot-filled-twice",
         std::string(CReportTemplate::slot_name(entry.slot)) +
             " is filled again: this line replaces line " + std::to_string(at->second));
    at->second = entry.line;
  }
  // A later link line takes over here, so link_line judges the one whose text the slot ends up
  // with.
  if (entry.slot == CReportTemplate::kValueLinkLine) linkLine_ = &entry;
}

void TemplateCheck::table_line(const TemplateLineTrace& entry) {
  // Within a table piece, a named marker means that the line opens or closes the piece; lines in
  // between name none.
  const bool ends = !entry.marker.empty();
  switch (entry.slot) {
    case CReportTemplate::kTableHead:
      if (entry.marker == kTableStart) {
        stage_ = Stage::kHeadRows;
        tableLine_ = entry.line;
        unseenHeadRowEnd_ = holds(entry.text, kRowEnd);
        // This line was still decided by the heading's marker order, so its other marker words are
        // lost rather than stray, and the return keeps them from being reported a second time.
        lost_markers(entry);
        return;
      }
      if (ends && stage_ == Stage::kHeadRows) {
        stage_ = Stage::kBeforeRow;
        if (unseenHeadRowEnd_)
          warn(tableLine_, "unseen-row-end",
               "\"</TR>\" on the \"<TABLE\" line is not seen: the heading rows run on to line " +
                   std::to_string(entry.line));
        // Cleared once settled; a flag still set at finish means that no later line closed the
        // rows.
        unseenHeadRowEnd_ = false;
      }
      break;
    case CReportTemplate::kTableRow:
      if (entry.marker == kRowStart) {
        stage_ = Stage::kRow;
        rowLine_ = entry.line;
        unseenRowEnd_ = holds(entry.text, kRowEnd);
      } else if (ends) {
        stage_ = Stage::kTableEnd;
        if (unseenRowEnd_)
          warn(rowLine_, "unseen-row-end",
               "\"</TR>\" on the \"<TR \" line is not seen: the row prototype runs on to line " +
                   std::to_string(entry.line));
        unseenRowEnd_ = false;
      }
      // Runs for the opening, middle and closing lines alike. When the row never closes, this
      // takes in everything to the end of the file, and row_words then searches all of that.
      row_ += entry.text;
      break;
    case CReportTemplate::kTableEnd:
      if (ends) stage_ = Stage::kTrailer;
      break;
    default:
      break;
  }
  unrecognised_markers(entry);
}

// A line that a marker word decided loses every other marker word it holds.
void TemplateCheck::lost_markers(const TemplateLineTrace& entry) {
  if (entry.marker.empty()) return;
  for (std::string_view word : markerWords_) {
    // The deciding word itself is no loss, and "<TABLE" is a tag rather than a word to be filled
    // in.
    if (word == entry.marker || word == kTableStart || !holds(entry.text, word)) continue;
    warn(entry.line, "lost-marker",
         quoted(word) + " is lost: " + quoted(entry.marker) +
             " comes first in the marker order, and " + fate_of(entry),
         column_of(entry.text.find(word)));
  }
}

void TemplateCheck::unrecognised_markers(const TemplateLineTrace& entry) {
  for (std::string_view word : markerWords_) {
    if (word == kTableStart || !holds(entry.text, word)) continue;
    const int column = column_of(entry.text.find(word));
    // Both cases leave the word as plain text; only the wording differs, as the trailer is no part
    // of the table.
    if (entry.slot == CReportTemplate::kTrailer)
      warn(entry.line, "marker-after-table",
           quoted(word) + " after the table is not a marker; the line is part of the trailer and "
                          "written as it stands",
           column);
    else
      warn(entry.line, "marker-in-table",
           quoted(word) + " in the table is not a marker; the line is part of " +
               CReportTemplate::slot_name(entry.slot),
           column);
  }
}

// A word in marker form is a run of capitals and underscores from an
// underscore to an underscore, with a capital inside. One that is no marker
// word, holds none, and lies a few edits from one is most likely a slip of
// it: the report writes it as it stands.
void TemplateCheck::marker_slips(const TemplateLineTrace& entry) {
  const std::string_view text = entry.text;
  size_t at = 0;
  while (at < text.size()) {
    if (!marker_letter(text[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && marker_letter(text[end])) ++end;
    const size_t first = text.find('_', at);
    const size_t last = text.rfind('_', end - 1);
    // Moves past the whole run before any of the skips below, so that each continue still makes
    // progress.
    at = end;
    // Cuts the run down to its outermost underscores: "X_PROP_Y" gives "_PROP_". A run without an
    // underscore, or with nothing between its two ends, is skipped. The test of first comes before
    // last is used, since first may lie beyond the run or be npos.
    if (first >= end || last <= first + 1) continue;
    const std::string_view word = text.substr(first, last + 1 - first);
    if (word.find_first_not_of('_') == std::string_view::npos) continue;
    // A word that holds a marker word may be two markers side by side: only
    // one edit away from a marker is it a slip.
    bool holdsMarker = false;
    bool known = false;
    for (std::string_view marker : allWords_) {
      std::string_view plain = marker;
      if (plain.starts_with('!')) plain.remove_prefix(1);
      // A marker written with "!" counts as known only when the "!" stands right before the word.
      // "_APPENDIX_HEADER_" alone is therefore one edit from "!_APPENDIX_HEADER_" and draws a
      // suggestion.
      if (word == plain && (plain.size() == marker.size() || (first > 0 && text[first - 1] == '!')))
        known = true;
      else if (word.size() > plain.size() && holds(word, plain))
        holdsMarker = true;
    }
    if (known) continue;
    std::vector<host::Nearness> candidates;
    for (std::string_view marker : allWords_)
      candidates.push_back({std::string(marker), host::edit_distance(word, marker)});
    // At most one suggestion is asked for. "_PROP__VALUE_" holds markers and lies far more than
    // one edit from each, so it passes without a warning, whereas "_PROP__" is one edit from
    // "_PROP_" and is reported.
    const std::vector<std::string> near = host::nearest(
        std::move(candidates), holdsMarker ? 1 : host::slip_limit(word.size()), 1);
    if (near.empty()) continue;
    warn(entry.line, "marker-slip",
         quoted(word) + " is not a marker word (did you mean " + quoted(near.front()) +
             "?); it is written as it stands",
         column_of(first));
  }
}

void TemplateCheck::row_words() {
  // Without a row line the stage never got as far as the row, and early_end reports that already.
  if (rowLine_ == 0) return;
  struct Need {
    std::string_view word;
    std::string_view without;
  };
  constexpr std::array<Need, 3> kNeeds = {{
      {"_PROP_", "no row shows its parameter name"},
      {"_VALUE_", "no row shows its value"},
      {"_UNIT_", "no row shows its unit and no column profile gets its stage units"},
  }};
  for (const Need& need : kNeeds)
    if (!holds(row_, need.word))
      warn(rowLine_, "row-prototype",
           "the row prototype has no " + quoted(need.word) + ": " + std::string(need.without));
}

void TemplateCheck::link_line() {
  if (!linkLine_) return;
  const std::string_view text = linkLine_->text;
  const size_t dest = text.find(kDest);
  if (dest == std::string_view::npos) {
    warn(linkLine_->line, "link-line",
         "the link line has no \"_DEST_\": values are shown without links");
    return;
  }
  // Only a "_VALUE_" after "_DEST_" counts, so a line with the two in the opposite order is
  // reported as well.
  const size_t value = text.find(kValue, dest + kDest.size());
  if (value == std::string_view::npos) {
    warn(linkLine_->line, "link-line",
         "the link line has no \"_VALUE_\" after \"_DEST_\": values are shown without links");
    return;
  }
  // "_TABLE_VALUE_LINK_" holds "_VALUE_" six characters in.
  const size_t marker = text.find(kLinkMarker, dest + kDest.size());
  // With "_DEST_" at 10 and the marker word at 20, the first "_VALUE_" is found at 26 and the
  // warning is given. A plain "_VALUE_" at 17 would be found first, and 17 is not 20 + 6.
  if (marker != std::string_view::npos && marker + 6 == value)
    warn(linkLine_->line, "link-line", "the first \"_VALUE_\" after \"_DEST_\" in the link line is the one "
                          "inside \"_TABLE_VALUE_LINK_\": each link's text goes there; put the "
                          "marker word before \"_DEST_\"");
}

void TemplateCheck::early_end() {
  const std::string rest = "takes the rest of the file (to line " + std::to_string(lastLine_) + ")";
  // Each stage short of the trailer stands for a piece still open at the last line. The warning
  // goes to the line where the table or the row began, or to 0 when no table began at all.
  switch (stage_) {
    case Stage::kHeading:
      warn(0, "table-ends-early", "the template has no line holding \"<TABLE\": no object gets a table head, row or "
              "end");
      break;
    case Stage::kHeadRows:
      warn(tableLine_, "table-ends-early", "the table ends early: no line after the \"<TABLE\" line holds \"</TR>\", "
                       "so TableHead " + rest + " and there is no row prototype");
      break;
    case Stage::kBeforeRow:
      warn(tableLine_, "table-ends-early", "the table ends early: no line after the heading rows holds \"<TR \" (with "
                       "the blank), so TableHead " + rest + " and there is no row prototype");
      break;
    case Stage::kRow:
      warn(rowLine_, "table-ends-early", "the table ends early: no line after the \"<TR \" line holds \"</TR>\", so "
                     "TableRow " + rest);
      break;
    case Stage::kTableEnd:
      warn(rowLine_, "table-ends-early", "the table ends early: no line after the row prototype holds \"</TABLE>\", "
                     "so TableEnd " + rest);
      break;
    case Stage::kTrailer:
      break;
  }
}

std::vector<TemplateWarning> TemplateCheck::finish() {
  if (unseenHeadRowEnd_)
    warn(tableLine_, "unseen-row-end",
         "\"</TR>\" on the \"<TABLE\" line is not seen: the heading rows run on to the end of "
         "the file");
  if (unseenRowEnd_)
    warn(rowLine_, "unseen-row-end",
         "\"</TR>\" on the \"<TR \" line is not seen: the row prototype runs on to the end of "
         "the file");
  row_words();
  link_line();
  early_end();
  // Needed because the findings added here point back to earlier lines, or to 0, after later lines
  // have already been warned about.
  order_by_line(warnings_);
  // Empties the check, so finish is called once, after the last entry.
  return std::move(warnings_);
}

}  // namespace

std::vector<std::string_view> template_marker_words() {
  std::vector<std::string_view> words;
  // "<TABLE" is left out because a run of marker letters can never contain its "<"; as a candidate
  // for a slip it would be of no use.
  for (std::string_view word : heading_marker_words())
    if (word != kTableStart) words.push_back(word);
  words.insert(words.end(), kFilledWords.begin(), kFilledWords.end());
  return words;
}

void order_by_line(std::vector<TemplateWarning>& warnings) {
  // The sort must be stable to keep warnings of one line in the order they were found.
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const TemplateWarning& a, const TemplateWarning& b) { return a.line < b.line; });
}

std::vector<TemplateWarning> template_warnings(const std::vector<TemplateLineTrace>& trace) {
  TemplateCheck check;
  for (const TemplateLineTrace& entry : trace) check.take(entry);
  return check.finish();
}

}  // namespace repgen
