#include "template/template_parser.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "base/watched_file.h"
#include "host/service_names.h"
#include "host/text_utils.h"
#include "template/marker.h"

namespace repgen {

namespace {

using Slot = CReportTemplate::Slot;

// The texts the parser builds for itself, and every rebuilt heading line,
// keep at most this many characters.
constexpr std::size_t kBuiltTextLimit = 255;

// Appends piece to text so that text keeps at most kBuiltTextLimit
// characters in all; what does not fit is dropped.
void append_within_limit(std::string& text, std::string_view piece) {
  if (text.size() >= kBuiltTextLimit) return;
  text.append(piece.substr(0, kBuiltTextLimit - text.size()));
}

std::string local_time_text() {
  std::string time;
  host::local_time(time);
  if (time.size() > kBuiltTextLimit) time.resize(kBuiltTextLimit);
  return time;
}

// "<program name> <version number>(Build <build>)", shorter when a host call
// fails: the name alone without a version number, nothing without a name,
// and no build part without a build text.
std::string version_text() {
  std::string version;
  std::string answer;
  if (!host::program_name(answer)) return version;
  append_within_limit(version, answer);
  answer.clear();
  if (!host::program_version(answer)) return version;
  append_within_limit(version, " ");
  append_within_limit(version, answer);
  std::string build;
  if (host::program_build(build)) {
    append_within_limit(version, "(Build ");
    append_within_limit(version, build);
    append_within_limit(version, ")");
  }
  return version;
}

// What the first marker word found in a heading line does with the line.
enum class Fate { kStartTable, kStore, kWrite, kRebuild };
// The value a rebuilt line gets in place of its marker. kReload: the line is
// written as it stands with the reload element in the marker's place, or is
// left out when reload lines are not written.
enum class Value { kNone, kLocalTime, kVersion, kReload };

// Has the browser load the page again every second: the one way to follow
// a file that a page from disk under the template's policy ("default-src
// 'none'") has, since it may neither read its own file nor run an unnamed
// script. A reload keeps the page's scroll position.
constexpr std::string_view kReloadElement = "<meta http-equiv=\"refresh\" content=\"1\">";

std::atomic<bool> gReloadLines{false};

struct HeadingMarker {
  std::string_view word;
  Fate fate;
  Slot slot;  // kStore
  Value value;  // kRebuild
};

constexpr HeadingMarker store(std::string_view word, Slot slot) {
  return {word, Fate::kStore, slot, Value::kNone};
}
constexpr HeadingMarker rebuild(std::string_view word, Value value) {
  return {word, Fate::kRebuild, CReportTemplate::kSlotCount, value};
}

// Tested in this order; the first word found in a line decides its fate.
constexpr std::array<HeadingMarker, 37> kHeadingMarkers = {{
    {"<TABLE", Fate::kStartTable, CReportTemplate::kTableHead, Value::kNone},
    store("_OBJ_NAME_", CReportTemplate::kObjNameLine),
    rebuild("_DATE_", Value::kLocalTime),
    rebuild("_FOR_ITEM_", Value::kNone),
    store("!_APPENDIX_HEADER_", CReportTemplate::kAppendixHeaderLine),
    store("_DISPLAY_NAME_", CReportTemplate::kDisplayNameLine),
    store("_PR_START_", CReportTemplate::kPrStartLine),
    store("_PR_END_", CReportTemplate::kPrEndLine),
    store("_NO_DATA_", CReportTemplate::kNoDataLine),
    store("_IT_END_", CReportTemplate::kItEndLine),
    store("_TO_ITEM_", CReportTemplate::kToItemLine),
    {"_ITEMS_LIST_", Fate::kWrite, CReportTemplate::kSlotCount, Value::kNone},
    store("_INTL_NAME_", CReportTemplate::kIntlNameLine),
    store("_ITEM_CODE_", CReportTemplate::kItemCodeLine),
    store("_ITEM_NAME_", CReportTemplate::kItemNameLine),
    store("_TARGET_TABLE_", CReportTemplate::kTargetTableLine),
    store("_PROC_SIZE_DEST_", CReportTemplate::kProcSizeDestLine),
    store("_WARN_START_", CReportTemplate::kWarnStartLine),
    store("_WARN_END_", CReportTemplate::kWarnEndLine),
    store("_WARN_BODY_", CReportTemplate::kWarnBodyLine),
    store("_ERROR_START_", CReportTemplate::kErrorStartLine),
    store("_ERROR_END_", CReportTemplate::kErrorEndLine),
    store("_ERROR_BODY_", CReportTemplate::kErrorBodyLine),
    store("_NOTE_START_", CReportTemplate::kNoteStartLine),
    store("_NOTE_END_", CReportTemplate::kNoteEndLine),
    store("_NOTE_BODY_", CReportTemplate::kNoteBodyLine),
    store("_SIZENOTE_START_", CReportTemplate::kSizeNoteStartLine),
    store("_SIZENOTE_END_", CReportTemplate::kSizeNoteEndLine),
    store("_SIZENOTE_BODY_", CReportTemplate::kSizeNoteBodyLine),
    store("_SIZECALC_START_", CReportTemplate::kSizeCalcStartLine),
    store("_SIZECALC_END_", CReportTemplate::kSizeCalcEndLine),
    store("_SIZECALC_BODY_", CReportTemplate::kSizeCalcBodyLine),
    rebuild("_VERSION_", Value::kVersion),
    store("_SOURCE_", CReportTemplate::kSourceLine),
    store("_SCENARIO_", CReportTemplate::kScenarioLine),
    store("_TABLE_VALUE_LINK_", CReportTemplate::kValueLinkLine),
    rebuild("_RELOAD_", Value::kReload),
}};

const HeadingMarker* find_heading_marker(std::string_view line) {
  for (const HeadingMarker& marker : kHeadingMarkers)
    if (line.find(marker.word) != std::string_view::npos) return &marker;
  return nullptr;
}

// Words that end or start the pieces of the table.
constexpr std::string_view kRowEnd = "</TR>";
constexpr std::string_view kRowStart = "<TR ";
constexpr std::string_view kTableClose = "</TABLE>";

// A parse, as it can be done again without the file: what the heading
// writes, in order, and the slots as the template leaves them. The date and
// version texts go into their lines only when the parse is applied, so that
// each report shows its own.
// Numbers of parses count from 1: a record filled from none has 0.
std::uint64_t next_parse_number() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

struct ParsedTemplate {
  // Told apart from every other parse of the process, whatever its address.
  std::uint64_t number = next_parse_number();
  struct HeadingPiece {
    std::string text;  // lines written as they stand, or the one line to rebuild
    const HeadingMarker* rebuild = nullptr;
  };
  std::vector<HeadingPiece> heading;
  std::array<std::optional<std::string>, CReportTemplate::kSlotCount> slots;
};

// One parse: takes the lines of the file in order and sends each where the
// heading's markers or the table's pieces say.
class TemplateParse {
public:
  TemplateParse(ParsedTemplate& parsed, std::vector<TemplateLineTrace>* trace)
      : parsed_(parsed), trace_(trace) {}

  void take_line(std::string_view line);

private:
  // Where the parse stands; each stage after the heading gathers one piece
  // of the table while it looks for the one word that ends it.
  enum class Stage { kHeading, kHeadRows, kBeforeRow, kRow, kTableEnd, kTrailer };

  void heading_line(std::string_view line);
  void write(std::string_view line);
  void assign(Slot slot, std::string_view line) { parsed_.slots[slot] = std::string(line); }
  void append(Slot slot, std::string_view line);
  // Appends line to slot; when it holds word, the parse moves on to next,
  // whose piece (when it has one) starts as the empty text.
  void gather(std::string_view line, Slot slot, std::string_view word, Stage next);
  void begin_piece(Stage stage);
  void note(std::string_view line, TemplateLineTrace::Kind kind, Slot slot,
            std::string_view marker);

  ParsedTemplate& parsed_;
  std::vector<TemplateLineTrace>* trace_;
  Stage stage_ = Stage::kHeading;
  int lineNumber_ = 0;
};

void TemplateParse::take_line(std::string_view line) {
  ++lineNumber_;
  switch (stage_) {
    case Stage::kHeading:
      heading_line(line);
      break;
    case Stage::kHeadRows:
      gather(line, CReportTemplate::kTableHead, kRowEnd, Stage::kBeforeRow);
      break;
    case Stage::kBeforeRow:
      if (line.find(kRowStart) != std::string_view::npos) {
        assign(CReportTemplate::kTableRow, line);
        stage_ = Stage::kRow;
        note(line, TemplateLineTrace::kTablePiece, CReportTemplate::kTableRow, kRowStart);
      } else {
        append(CReportTemplate::kTableHead, line);
        note(line, TemplateLineTrace::kTablePiece, CReportTemplate::kTableHead, {});
      }
      break;
    case Stage::kRow:
      gather(line, CReportTemplate::kTableRow, kRowEnd, Stage::kTableEnd);
      break;
    case Stage::kTableEnd:
      gather(line, CReportTemplate::kTableEnd, kTableClose, Stage::kTrailer);
      break;
    case Stage::kTrailer:
      append(CReportTemplate::kTrailer, line);
      note(line, TemplateLineTrace::kTablePiece, CReportTemplate::kTrailer, {});
      break;
  }
}

void TemplateParse::heading_line(std::string_view line) {
  const HeadingMarker* marker = find_heading_marker(line);
  if (!marker) {
    write(line);
    note(line, TemplateLineTrace::kWritten, CReportTemplate::kSlotCount, {});
    return;
  }
  switch (marker->fate) {
    case Fate::kStartTable:
      assign(marker->slot, line);
      stage_ = Stage::kHeadRows;
      note(line, TemplateLineTrace::kTablePiece, marker->slot, marker->word);
      break;
    case Fate::kStore:
      assign(marker->slot, line);
      note(line, TemplateLineTrace::kStored, marker->slot, marker->word);
      break;
    case Fate::kWrite:
      write(line);
      note(line, TemplateLineTrace::kWritten, CReportTemplate::kSlotCount, marker->word);
      break;
    case Fate::kRebuild:
      parsed_.heading.push_back({std::string(line), marker});
      note(line, TemplateLineTrace::kRebuilt, CReportTemplate::kSlotCount, marker->word);
      break;
  }
}

// Lines written as they stand follow each other in one piece.
void TemplateParse::write(std::string_view line) {
  if (parsed_.heading.empty() || parsed_.heading.back().rebuild)
    parsed_.heading.push_back({std::string(line), nullptr});
  else
    parsed_.heading.back().text.append(line);
}

void TemplateParse::append(Slot slot, std::string_view line) {
  std::optional<std::string>& text = parsed_.slots[slot];
  if (text)
    text->append(line);
  else
    text = std::string(line);
}

void TemplateParse::gather(std::string_view line, Slot slot, std::string_view word, Stage next) {
  append(slot, line);
  const bool ends = line.find(word) != std::string_view::npos;
  note(line, TemplateLineTrace::kTablePiece, slot, ends ? word : std::string_view());
  if (ends) begin_piece(next);
}

void TemplateParse::begin_piece(Stage stage) {
  stage_ = stage;
  if (stage == Stage::kTableEnd) assign(CReportTemplate::kTableEnd, {});
  if (stage == Stage::kTrailer) assign(CReportTemplate::kTrailer, {});
}

void TemplateParse::note(std::string_view line, TemplateLineTrace::Kind kind, Slot slot,
                         std::string_view marker) {
  if (!trace_) return;
  TemplateLineTrace entry;
  entry.line = lineNumber_;
  entry.text = line;
  entry.kind = kind;
  entry.slot = slot;
  entry.marker = marker;
  trace_->push_back(std::move(entry));
}

// Parses the whole text of a template file. Each line keeps its line feed;
// a last line without one counts as well, and a line of any length is one
// line.
std::unique_ptr<ParsedTemplate> parse_text(std::string_view text,
                                           std::vector<TemplateLineTrace>* trace) {
  auto parsed = std::make_unique<ParsedTemplate>();
  TemplateParse parse(*parsed, trace);
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
    parse.take_line(text.substr(0, end));
    text.remove_prefix(end);
  }
  return parsed;
}

// Writes the text before the line's first marker, the value, and the text
// after the marker with the line end, cut to its first kBuiltTextLimit
// characters, then one more line feed. Built in the output's own chunk.
void write_rebuilt_line(ReportOutput& out, std::string_view line, const HeadingMarker& marker,
                        std::string_view localTime, std::string_view version) {
  std::string_view value;
  if (marker.value == Value::kLocalTime) value = localTime;
  if (marker.value == Value::kVersion) value = version;
  std::string& chunk = out.chunk();
  const std::size_t start = chunk.size();
  const std::size_t at = line.find(marker.word);
  if (at == std::string_view::npos) {
    chunk.append(line);
  } else {
    chunk.append(line.substr(0, at));
    append_value(chunk, value);
    chunk.append(line.substr(at + marker.word.size()));
  }
  if (chunk.size() - start > kBuiltTextLimit) chunk.resize(start + kBuiltTextLimit);
  chunk.push_back('\n');
  out.chunk_grown();
}

// Writes the heading and fills the record's slots. A rebuilt line is
// written with one more line feed ("%s\n"), every other line as read; a
// reload line, when it is written, as read with its marker replaced.
void apply(const ParsedTemplate& parsed, CReportTemplate& record, ReportOutput& out,
           std::string_view localTime, std::string_view version) {
  for (const ParsedTemplate::HeadingPiece& piece : parsed.heading) {
    if (piece.rebuild && piece.rebuild->value == Value::kReload) {
      if (!gReloadLines) continue;
      // The element is the program's own, not a text from outside the
      // template: it goes in as it stands, where a value's document tags
      // would be made inert.
      std::string line = piece.text;
      line.replace(line.find(piece.rebuild->word), piece.rebuild->word.size(), kReloadElement);
      out.write_text(line);
    } else if (piece.rebuild) {
      write_rebuilt_line(out, piece.text, *piece.rebuild, localTime, version);
    } else {
      out.write_text(piece.text);
    }
  }
  // A record read into before (the follow-up reports of a multi-item report
  // share one) is left as a new record would be: the template's slots only.
  // Most often it holds them already, filled from this parse and untouched.
  if (record.filled_from() == parsed.number) return;
  for (int s = 0; s < CReportTemplate::kSlotCount; ++s) {
    host::CovString& slot = record.slot(static_cast<Slot>(s));
    if (parsed.slots[s])
      slot = *parsed.slots[s];
    else
      slot.Clear();
  }
  record.set_filled_from(parsed.number);
}

// Parses of the templates read lately, each kept while its file stays as it
// was read: every follow-up report of a multi-item report reads the same
// template, and parses it only once. A few entries, so that a host that
// alternates between templates keeps them all.
struct CachedParse {
  std::string path;  // as the caller gave it
  host::FileCache<ParsedTemplate> parse;
};

constexpr std::size_t kCachedTemplates = 4;

// The parse of the template at path as the file now stands, or null when the
// file cannot be opened or read.
const ParsedTemplate* current_parse(const std::string& path) {
  static std::array<CachedParse, kCachedTemplates> entries;
  static std::size_t nextVictim = 0;
  CachedParse* entry = nullptr;
  for (CachedParse& e : entries)
    if (e.path == path) entry = &e;
  if (!entry) {
    entry = &entries[nextVictim];
    nextVictim = (nextVictim + 1) % kCachedTemplates;
    entry->path = path;
    entry->parse.reset();
  }
  return entry->parse.get(path, [](const std::string& text) { return parse_text(text, nullptr); });
}

}  // namespace

std::vector<std::string_view> heading_marker_words() {
  std::vector<std::string_view> words;
  words.reserve(kHeadingMarkers.size());
  for (const HeadingMarker& marker : kHeadingMarkers) words.push_back(marker.word);
  return words;
}

void set_reload_lines(bool written) { gReloadLines = written; }

bool rebuilt_with_outside_text(std::string_view word) {
  for (const HeadingMarker& marker : kHeadingMarkers)
    if (marker.word == word) return marker.fate == Fate::kRebuild && marker.value == Value::kVersion;
  return false;
}

int rep_gen_read_template(CReportTemplate& reportTemplate, ReportOutput& out,
                          std::vector<TemplateLineTrace>* trace) {
  // The local time and version texts are asked for before the file is opened.
  const std::string localTime = local_time_text();
  const std::string version = version_text();
  if (!reportTemplate.TemplatePath.Assigned()) return 0;
  const std::string& path = reportTemplate.TemplatePath.Str();
  // Read whole and in binary, so that every byte of the template, CR of a CR
  // LF included, comes through as it stands; a read error (a folder given as
  // the path fails on its first read) is no template read to its end, and
  // writes nothing.
  if (trace) {
    // A trace tells about every line, so the file is parsed afresh.
    host::WatchedFile file;
    std::string text;
    if (file.refresh(path, text) != host::WatchedFile::kChanged) return 0;
    apply(*parse_text(text, trace), reportTemplate, out, localTime, version);
    return 1;
  }
  const ParsedTemplate* parsed = current_parse(path);
  if (!parsed) return 0;
  apply(*parsed, reportTemplate, out, localTime, version);
  return 1;
}

}  // namespace repgen
