#include "template/template_parser.h"

#include <array>
#include <fstream>
#include <istream>
#include <string_view>

#include "host/host_services.h"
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
  host::timefunc_get_local_time(time);
  if (time.size() > kBuiltTextLimit) time.resize(kBuiltTextLimit);
  return time;
}

// "<program name> <version number>(Build <build>)", shorter when a host call
// fails: the name alone without a version number, nothing without a name,
// and no build part without a build text.
std::string version_text() {
  std::string version;
  std::string answer;
  if (!host::vro_dlgs_GetVisibleProgramName(answer)) return version;
  append_within_limit(version, answer);
  answer.clear();
  if (!host::OvRegGetCurrentVersionNumber(answer)) return version;
  append_within_limit(version, " ");
  append_within_limit(version, answer);
  host::VersionInfo info;
  if (host::vro_dlgs_GetVersionInfo(&info)) {
    append_within_limit(version, "(Build ");
    append_within_limit(version, info.build);
    append_within_limit(version, ")");
  }
  return version;
}

// What the first marker word found in a heading line does with the line.
enum class Fate { kStartTable, kStore, kWrite, kRebuild };
// The value a rebuilt line gets in place of its marker.
enum class Value { kNone, kLocalTime, kVersion };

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
constexpr std::array<HeadingMarker, 36> kHeadingMarkers = {{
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

// Reads the next whole line, whatever its length, with its line feed when it
// has one; false at the end of the file or on a read error.
bool read_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!in.eof()) line.push_back('\n');
  return true;
}

// One parse: takes the lines of the file in order and sends each where the
// heading's markers or the table's pieces say.
class TemplateParse {
public:
  TemplateParse(CReportTemplate& record, ReportOutput& out, std::vector<TemplateLineTrace>* trace)
      : record_(record), out_(out), trace_(trace), localTime_(local_time_text()),
        version_(version_text()) {}

  void take_line(const std::string& line);

private:
  // Where the parse stands; each stage after the heading gathers one piece
  // of the table while it looks for the one word that ends it.
  enum class Stage { kHeading, kHeadRows, kBeforeRow, kRow, kTableEnd, kTrailer };

  void heading_line(const std::string& line);
  std::string rebuilt_line(const std::string& line, const HeadingMarker& marker) const;
  // Appends line to slot; when it holds word, the parse moves on to next,
  // whose piece (when it has one) starts as the empty text.
  void gather(const std::string& line, Slot slot, std::string_view word, Stage next);
  void begin_piece(Stage stage);
  void note(const std::string& line, TemplateLineTrace::Kind kind, Slot slot,
            std::string_view marker);

  CReportTemplate& record_;
  ReportOutput& out_;
  std::vector<TemplateLineTrace>* trace_;
  const std::string localTime_;
  const std::string version_;
  Stage stage_ = Stage::kHeading;
  int lineNumber_ = 0;
};

void TemplateParse::take_line(const std::string& line) {
  ++lineNumber_;
  switch (stage_) {
    case Stage::kHeading:
      heading_line(line);
      break;
    case Stage::kHeadRows:
      gather(line, CReportTemplate::kTableHead, kRowEnd, Stage::kBeforeRow);
      break;
    case Stage::kBeforeRow:
      if (line.find(kRowStart) != std::string::npos) {
        record_.slot(CReportTemplate::kTableRow) = line;
        stage_ = Stage::kRow;
        note(line, TemplateLineTrace::kTablePiece, CReportTemplate::kTableRow, kRowStart);
      } else {
        record_.slot(CReportTemplate::kTableHead) += line;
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
      record_.slot(CReportTemplate::kTrailer) += line;
      note(line, TemplateLineTrace::kTablePiece, CReportTemplate::kTrailer, {});
      break;
  }
}

void TemplateParse::heading_line(const std::string& line) {
  const HeadingMarker* marker = find_heading_marker(line);
  if (!marker) {
    out_.write_text(line);
    note(line, TemplateLineTrace::kWritten, CReportTemplate::kSlotCount, {});
    return;
  }
  switch (marker->fate) {
    case Fate::kStartTable:
      record_.slot(marker->slot) = line;
      stage_ = Stage::kHeadRows;
      note(line, TemplateLineTrace::kTablePiece, marker->slot, marker->word);
      break;
    case Fate::kStore:
      record_.slot(marker->slot) = line;
      note(line, TemplateLineTrace::kStored, marker->slot, marker->word);
      break;
    case Fate::kWrite:
      out_.write_text(line);
      note(line, TemplateLineTrace::kWritten, CReportTemplate::kSlotCount, marker->word);
      break;
    case Fate::kRebuild:
      out_.write_line(rebuilt_line(line, *marker));
      note(line, TemplateLineTrace::kRebuilt, CReportTemplate::kSlotCount, marker->word);
      break;
  }
}

// The text before the line's first marker, the value, and the text after the
// marker with the line end, cut to its first kBuiltTextLimit characters.
std::string TemplateParse::rebuilt_line(const std::string& line,
                                        const HeadingMarker& marker) const {
  std::string_view value;
  if (marker.value == Value::kLocalTime) value = localTime_;
  if (marker.value == Value::kVersion) value = version_;
  std::string rebuilt = line;
  rep_gen_replace_marker(rebuilt, marker.word, value);
  if (rebuilt.size() > kBuiltTextLimit) rebuilt.resize(kBuiltTextLimit);
  return rebuilt;
}

void TemplateParse::gather(const std::string& line, Slot slot, std::string_view word, Stage next) {
  record_.slot(slot) += line;
  const bool ends = line.find(word) != std::string::npos;
  note(line, TemplateLineTrace::kTablePiece, slot, ends ? word : std::string_view());
  if (ends) begin_piece(next);
}

void TemplateParse::begin_piece(Stage stage) {
  stage_ = stage;
  if (stage == Stage::kTableEnd) record_.slot(CReportTemplate::kTableEnd) = std::string_view();
  if (stage == Stage::kTrailer) record_.slot(CReportTemplate::kTrailer) = std::string_view();
}

void TemplateParse::note(const std::string& line, TemplateLineTrace::Kind kind, Slot slot,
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

}  // namespace

std::vector<std::string_view> heading_marker_words() {
  std::vector<std::string_view> words;
  words.reserve(kHeadingMarkers.size());
  for (const HeadingMarker& marker : kHeadingMarkers) words.push_back(marker.word);
  return words;
}

int rep_gen_read_template(CReportTemplate& reportTemplate, ReportOutput& out,
                          std::vector<TemplateLineTrace>* trace) {
  // The local time and version texts are asked for before the file is opened.
  TemplateParse parse(reportTemplate, out, trace);
  if (!reportTemplate.TemplatePath.Assigned()) return 0;
  // Binary, so that every byte of the template, CR of a CR LF included,
  // comes through as it stands.
  std::ifstream file(reportTemplate.TemplatePath.Str(), std::ios::binary);
  if (!file.is_open()) return 0;
  std::string line;
  while (read_line(file, line)) parse.take_line(line);
  // A read error (a folder given as the path fails on its first read) is no
  // template read to its end.
  return file.bad() ? 0 : 1;
}

}  // namespace repgen
