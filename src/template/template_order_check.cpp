/*
 * Turns the trace of one template parse into warnings about lines that the report's own writing
 * order would spoil. Entries pass through OrderCheck in file order: table pieces only record where
 * the table begins, while heading lines are tested for repeated and exposed marker words. A stored
 * line is then held against the elements open at that point, and a written or rebuilt line feeds
 * the tag reader that tracks them. What is known only at the end, elements still open and message
 * lines not found, is judged last.
 */
#include "template/template_order_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "base/ascii_fold.h"

namespace repgen {

namespace {

using Slot = CReportTemplate::Slot;

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

// The words a stored or rebuilt line fills in at their first occurrence
// only; a second one stays as it is written.
struct FirstOnly {
  Slot slot;  // kSlotCount for a rebuilt heading line, found by its marker
  std::string_view marker;
  // An unused second place stays empty and first_only skips it: an empty word would be found at
  // once, twice, on every line.
  std::array<std::string_view, 2> words;
};
// Rules are looked up by slot, which the parser picks from the first marker in its own order. A
// line with both _DISPLAY_NAME_ and _TO_ITEM_ is therefore checked for the words of
// kDisplayNameLine.
constexpr std::array<FirstOnly, 14> kFirstOnly = {{
    {CReportTemplate::kPrStartLine, "", {"_PROJNAME_", "_SCENARIONAME_"}},
    {CReportTemplate::kToItemLine, "", {"_DEST_ITEM_", "_TO_ITEM_"}},
    {CReportTemplate::kDisplayNameLine, "", {"_DISPLAY_NAME_", "_AT_ITEM_"}},
    {CReportTemplate::kItemCodeLine, "", {"_ITEM_CODE_", ""}},
    {CReportTemplate::kItemNameLine, "", {"_ITEM_NAME_", ""}},
    {CReportTemplate::kSourceLine, "", {"_SOURCE_", ""}},
    {CReportTemplate::kScenarioLine, "", {"_SCENARIO_", ""}},
    {CReportTemplate::kTargetTableLine, "", {"_TARGET_TABLE_", "_PROCSIZ_"}},
    {CReportTemplate::kObjNameLine, "", {"_OBJ_DISP_NAME_", ""}},
    {CReportTemplate::kWarnBodyLine, "", {"_PROP_", "_VALUE_"}},
    {CReportTemplate::kErrorBodyLine, "", {"_PROP_", "_VALUE_"}},
    {CReportTemplate::kNoteBodyLine, "", {"_PROP_", "_VALUE_"}},
    {CReportTemplate::kSizeNoteBodyLine, "", {"_PROP_", "_VALUE_"}},
    {CReportTemplate::kSizeCalcBodyLine, "", {"_PROP_", "_VALUE_"}},
}};
// These match the rebuild() markers of the parser's table; a rebuild marker not listed here gets
// no check for a second occurrence.
constexpr std::array<std::string_view, 4> kRebuiltWords = {"_DATE_", "_FOR_ITEM_", "_VERSION_",
                                                          "_RELOAD_"};

// Markers whose lines the report writes with the marker word in them.
constexpr std::array<std::string_view, 21> kKeptMarkers = {
    "_PR_START_",       "_PR_END_",           "_IT_END_",        "_ITEMS_LIST_",
    "!_APPENDIX_HEADER_", "_TABLE_VALUE_LINK_", "_WARN_START_",    "_WARN_BODY_",
    "_WARN_END_",       "_ERROR_START_",      "_ERROR_BODY_",    "_ERROR_END_",
    "_NOTE_START_",     "_NOTE_BODY_",        "_NOTE_END_",      "_SIZENOTE_START_",
    "_SIZENOTE_BODY_",  "_SIZENOTE_END_",     "_SIZECALC_START_", "_SIZECALC_BODY_",
    "_SIZECALC_END_"};

// The body slot decides whether a kind of message is checked at all; the words serve only the
// warning texts.
struct MessageLines {
  Slot start, body, end;
  std::string_view startWord, bodyWord, endWord;
};
constexpr std::array<MessageLines, 5> kMessages = {{
    {CReportTemplate::kNoteStartLine, CReportTemplate::kNoteBodyLine, CReportTemplate::kNoteEndLine,
     "_NOTE_START_", "_NOTE_BODY_", "_NOTE_END_"},
    {CReportTemplate::kWarnStartLine, CReportTemplate::kWarnBodyLine, CReportTemplate::kWarnEndLine,
     "_WARN_START_", "_WARN_BODY_", "_WARN_END_"},
    {CReportTemplate::kErrorStartLine, CReportTemplate::kErrorBodyLine,
     CReportTemplate::kErrorEndLine, "_ERROR_START_", "_ERROR_BODY_", "_ERROR_END_"},
    {CReportTemplate::kSizeCalcStartLine, CReportTemplate::kSizeCalcBodyLine,
     CReportTemplate::kSizeCalcEndLine, "_SIZECALC_START_", "_SIZECALC_BODY_", "_SIZECALC_END_"},
    {CReportTemplate::kSizeNoteStartLine, CReportTemplate::kSizeNoteBodyLine,
     CReportTemplate::kSizeNoteEndLine, "_SIZENOTE_START_", "_SIZENOTE_BODY_", "_SIZENOTE_END_"},
}};

// Turns a zero-based offset into a column counted from 1, so offset 4 gives 5; 0 is left to mean
// that there is no column.
int column_of(std::size_t at) { return at == std::string::npos ? 0 : static_cast<int>(at) + 1; }

// Elements that need no end tag, and those whose end tag HTML may leave out:
// neither is reported as left open.
bool void_element(std::string_view name) {
  for (std::string_view v : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                             "meta", "param", "source", "track", "wbr"})
    if (name == v) return true;
  return false;
}
bool end_tag_optional(std::string_view name) {
  // "head" is not in this list, so a line stored while it is open gets a warning;
  // OpenElements::take closes it when <body> starts.
  for (std::string_view v : {"html", "body", "p", "li", "dt", "dd", "tr", "td", "th", "thead",
                             "tbody", "tfoot", "option", "optgroup", "colgroup", "caption", "rb",
                             "rt", "rp"})
    if (name == v) return true;
  return false;
}

// The elements open after the lines the heading writes where they stand:
// start and end tags, comments, and the raw text of script and style.
class OpenElements {
public:
  struct Element {
    std::string name;
    int line = 0;
  };

  void take(std::string_view text, int line);
  // The innermost open element that the heading should keep whole (not
  // <html> or <body>, nor one whose end tag may be left out); null for none.
  const Element* innermost() const {
    // Searches from the latest start tag back: with html, body, div and p open, the result is div.
    // The pointer goes into open_, so it holds only until the next take().
    for (auto e = open_.rbegin(); e != open_.rend(); ++e)
      if (!end_tag_optional(e->name)) return &*e;
    return nullptr;
  }
  const std::vector<Element>& open() const { return open_; }

private:
  // Closes the innermost element of that name together with everything opened inside it: with
  // html, div and p open, closing div leaves html. An end tag that matches nothing changes
  // nothing.
  void close(std::string_view name) {
    for (std::size_t i = open_.size(); i-- > 0;)
      if (open_[i].name == name) {
        open_.resize(i);
        return;
      }
  }

  std::vector<Element> open_;
  bool inComment_ = false;
  std::string rawEnd_;  // "</script" while in a script's text, "</style" in a style's
};

// Reads a folded name up to the first character that is neither a letter, a digit nor a hyphen.
// The result is empty for "<!DOCTYPE", which callers take as no element. The cast is needed
// because isalnum is undefined for negative char values.
std::string tag_name(std::string_view text, std::size_t from) {
  std::string name;
  while (from < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[from])) || text[from] == '-'))
    name += static_cast<char>(host::fold_char(static_cast<unsigned char>(text[from++])));
  return name;
}

// Lines have to come in file order, because an open comment or script text carries over from one
// call to the next.
void OpenElements::take(std::string_view text, int line) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Returning without a "-->" leaves inComment_ set, so the next line starts inside the comment.
    if (inComment_) {
      const std::size_t end = text.find("-->", at);
      if (end == std::string_view::npos) return;
      inComment_ = false;
      at = end + 3;
      continue;
    }
    if (!rawEnd_.empty()) {
      const std::size_t end = host::fold_find(text.substr(at), rawEnd_);
      if (end == std::string_view::npos) return;
      // Dropping "</" leaves the element's name; this has to come before rawEnd_ is cleared.
      close(rawEnd_.substr(2));
      rawEnd_.clear();
      // end counts from at, not from the start of the line. The step lands just behind "</", so
      // the end tag handled here is not read a second time.
      at += end + 2;
      continue;
    }
    const std::size_t lt = text.find('<', at);
    if (lt == std::string_view::npos) return;
    if (text.substr(lt).starts_with("<!--")) {
      inComment_ = true;
      at = lt + 4;
      continue;
    }
    const std::size_t gt = text.find('>', lt);
    // A tag whose ">" is not on this line takes up the rest of it; its name still counts, with
    // this line's number.
    const std::size_t next = gt == std::string_view::npos ? text.size() : gt + 1;
    if (lt + 1 < text.size() && text[lt + 1] == '/') {
      const std::string name = tag_name(text, lt + 2);
      if (!name.empty()) close(name);
    } else {
      const std::string name = tag_name(text, lt + 1);
      const bool selfClosed = gt != std::string_view::npos && gt > lt && text[gt - 1] == '/';
      // HTML lets the end tag of head be left out, so the start of body ends it; otherwise head
      // would seem to surround every line stored later.
      if (name == "body") close("head");
      if (!name.empty() && !void_element(name) && !selfClosed) {
        open_.push_back({name, line});
        // From here on only the end tag is searched for, so a "<" in a script's comparison opens
        // nothing.
        if (name == "script" || name == "style") rawEnd_ = "</" + name;
      }
    }
    at = next;
  }
}

// Whether the word at at lies inside an HTML comment of its own line.
bool in_comment(std::string_view text, std::size_t at) {
  // In "<!-- _PR_START_ -->" the comment opens at 0, the word is at 5 and the close at 16, so the
  // word is inside. In "<!-- a --> _PR_START_" the close at 7 comes before the word at 11, so it
  // is outside. A comment without its close on the line does not count.
  const std::size_t open = text.rfind("<!--", at);
  if (open == std::string_view::npos) return false;
  const std::size_t closedBefore = text.find("-->", open);
  return closedBefore != std::string_view::npos && closedBefore >= at;
}

class OrderCheck {
public:
  void take(const TemplateLineTrace& entry);
  std::vector<TemplateWarning> finish();

private:
  void warn(int line, std::string_view kind, std::string text, int column = 0) {
    warnings_.push_back({line, std::move(text), std::string(kind), column});
  }
  void first_only(const TemplateLineTrace& entry);
  void kept_marker(const TemplateLineTrace& entry);

  OpenElements heading_;
  // Line number of the last line stored in each slot, as a later line replaces an earlier one in
  // the parser too. 0 means none, since the parser counts lines from 1.
  std::array<int, CReportTemplate::kSlotCount> storedAt_{};
  bool inTable_ = false;
  int tableLine_ = 0;
  std::vector<TemplateWarning> warnings_;
};

void OrderCheck::first_only(const TemplateLineTrace& entry) {
  std::vector<std::string_view> words;
  // A rebuilt line has only its deciding marker replaced, so only that word is checked. A written
  // line carries kSlotCount, which no rule holds, and so yields no words.
  if (entry.kind == TemplateLineTrace::kRebuilt) {
    for (std::string_view word : kRebuiltWords)
      if (word == entry.marker) words.push_back(word);
  } else {
    for (const FirstOnly& rule : kFirstOnly)
      if (rule.slot == entry.slot)
        for (std::string_view word : rule.words)
          if (!word.empty()) words.push_back(word);
  }
  for (std::string_view word : words) {
    const std::size_t first = entry.text.find(word);
    if (first == std::string::npos) continue;
    // The search resumes behind the whole first word: "_PROP_PROP_" counts as one occurrence,
    // because filling in the first uses up the shared underscore.
    const std::size_t second = entry.text.find(word, first + word.size());
    if (second == std::string::npos) continue;
    warn(entry.line, "marker-twice",
         quoted(word) + " is on the line twice: only the first is filled in, the second is "
                        "written as it stands; give each its own line",
         column_of(second));
  }
}

void OrderCheck::kept_marker(const TemplateLineTrace& entry) {
  // This is the word that decided the line's fate; other markers on the same line are not looked
  // at. It is empty for a plain line and then matches nothing.
  const std::string_view word = entry.marker;
  bool kept = false;
  for (std::string_view k : kKeptMarkers) kept = kept || k == word;
  if (!kept) return;
  const std::size_t at = entry.text.find(word);
  if (at == std::string::npos || in_comment(entry.text, at)) return;
  warn(entry.line, "marker-outside-comment",
       quoted(word) + " stays in the report as it stands, where it shows as text: put it inside "
                      "an HTML comment (<!-- " + std::string(word) + " -->)",
       column_of(at));
}

void OrderCheck::take(const TemplateLineTrace& entry) {
  // Leaving here keeps the table's tags out of heading_, which finish() needs as it stood when the
  // table began.
  if (entry.kind == TemplateLineTrace::kTablePiece) {
    if (!inTable_) tableLine_ = entry.line;
    inTable_ = true;
    return;
  }
  first_only(entry);
  kept_marker(entry);
  if (entry.kind == TemplateLineTrace::kStored) {
    // Only stored entries may index this array: written and rebuilt ones carry kSlotCount, one
    // past its end.
    storedAt_[entry.slot] = entry.line;
    if (const OpenElements::Element* around = heading_.innermost())
      warn(entry.line, "marker-in-element",
           "the line is stored in " + std::string(CReportTemplate::slot_name(entry.slot)) +
               " and written later, in the report's body: it leaves the <" + around->name +
               "> that line " + std::to_string(around->line) + " opens, which the heading "
               "writes without it");
    // The stored line's own tags must not reach heading_, since the heading does not write that
    // line.
    return;
  }
  // A rebuilt line is read with its marker word still in place, not with the value that replaces
  // it.
  heading_.take(entry.text, entry.line);
}

std::vector<TemplateWarning> OrderCheck::finish() {
  for (const OpenElements::Element& element : heading_.open())
    if (!end_tag_optional(element.name))
      warn(element.line, "unclosed-element",
           "<" + element.name + "> is not closed before the table (line " +
               std::to_string(tableLine_) + "): the heading is written again before the tables "
               "of each process block, and each copy opens it again inside the one before");
  for (const MessageLines& m : kMessages) {
    const int body = storedAt_[m.body];
    if (body == 0) continue;
    if (storedAt_[m.start] == 0)
      warn(body, "message-line-missing",
           "there is no " + quoted(m.startWord) + " line: the messages of " + quoted(m.bodyWord) +
               " are written without their start");
    if (storedAt_[m.end] == 0)
      warn(body, "message-line-missing",
           "there is no " + quoted(m.endWord) + " line: the messages of " + quoted(m.bodyWord) +
               " are written without their end");
  }
  // Without a table tableLine_ is still 0 and the heading is not followed by one, so these
  // warnings are taken out again. They are found by kind, which must stay the same text as in the
  // loop above.
  if (!inTable_) warnings_.erase(std::remove_if(warnings_.begin(), warnings_.end(),
                                                [](const TemplateWarning& w) {
                                                  return w.kind == "unclosed-element";
                                                }),
                                 warnings_.end());
  // The loops above add warnings for early lines behind those that take() gave for later ones.
  order_by_line(warnings_);
  // A member is not moved by a plain return; the move empties warnings_, so finish() is meant for
  // one call.
  return std::move(warnings_);
}

}  // namespace

// A new OrderCheck for each call keeps one template's state out of the next; an empty trace gives
// no warnings.
std::vector<TemplateWarning> template_order_warnings(const std::vector<TemplateLineTrace>& trace) {
  OrderCheck check;
  for (const TemplateLineTrace& entry : trace) check.take(entry);
  return check.finish();
}

}  // namespace repgen
