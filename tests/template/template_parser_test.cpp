/*
 * Checks rep_gen_read_template: its result, the text it writes at once, the slots it fills and the
 * trace it records. parse() writes a text to a file and parse_both_ways() reads that file without
 * and with a trace; each reading becomes a Parsed value, so the two can be compared. SetUp fixes
 * the date and the registry first, because the rebuilt lines take their text from them. Most of
 * the tests are tables of cases that give a text, the output and the complete set of assigned
 * slots.
 */
#include "template/template_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "project/project_loader.h"
#include "support/test_support.h"

namespace repgen {
namespace {

using Slots = std::map<std::string, std::string>;  // slot name -> text, assigned slots only

// The date that SOURCE_DATE_EPOCH=1700000000 gives, and the version text of
// the fixture's registry.
const std::string kDate = "2023-11-14 22:13:20";
// Built from the registry values in SetUp, so a change to one has to be made in the other.
const std::string kVersion = "Estimator 9.2(Build 1234)";

Slots assigned_slots(const CReportTemplate& reportTemplate) {
  Slots slots;
  for (int i = 0; i < CReportTemplate::kSlotCount; ++i) {
    const auto slot = static_cast<CReportTemplate::Slot>(i);
    // A slot assigned with an empty text is kept as an entry, while an unassigned one has none.
    // The cases rely on this: a table closed on the last line gives an empty Trailer, and a table
    // that never closes gives no Trailer.
    if (reportTemplate.slot(slot).Assigned())
      slots[CReportTemplate::slot_name(slot)] = reportTemplate.slot(slot).Str();
  }
  return slots;
}

struct Parsed {
  // -1 is neither the 1 of a file that was read nor the 0 of one that could not be, so a result
  // never set cannot pass.
  int result = -1;
  std::string output;
  Slots slots;
  std::vector<TemplateLineTrace> trace;
};

// With a null trace the trace in the result stays empty. Each call makes a new record, so no slot
// can be left from an earlier reading.
Parsed parse_path(const char* path, std::vector<TemplateLineTrace>* trace) {
  Parsed parsed;
  CReportTemplate reportTemplate(path);
  testing_support::CapturedOutput captured;
  parsed.result = rep_gen_read_template(reportTemplate, captured.out(), trace);
  parsed.output = captured.text();
  parsed.slots = assigned_slots(reportTemplate);
  if (trace) parsed.trace = *trace;
  return parsed;
}

// Parses the template at path twice, without and with a trace, and checks
// that the trace changes nothing.
Parsed parse_both_ways(const char* path) {
  const Parsed plain = parse_path(path, nullptr);
  std::vector<TemplateLineTrace> trace;
  Parsed traced = parse_path(path, &trace);
  // The ASSERT macros do not compile in a function that returns a value, so a difference is
  // reported and the function goes on. Callers check the traced reading alone; these comparisons
  // carry their checks over to the plain one.
  EXPECT_EQ(traced.result, plain.result);
  EXPECT_EQ(traced.output, plain.output);
  EXPECT_EQ(traced.slots, plain.slots);
  return traced;
}

class TemplateParser : public ::testing::Test {
protected:
  // Both have to be in place before a template is read: the date comes from the environment
  // variable and the version text from the registry.
  void SetUp() override {
    testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
    testing_support::load_project(
        R"({"registry": {"program_name": "Estimator", "version": "9.2", "build": "1234"}})");
  }
  void TearDown() override { host::reset_host(); }

  // Each call in a test writes to the same path, so a reading has to follow the contents of the
  // file and not an earlier reading of that path.
  Parsed parse(const std::string& content) {
    const std::string path = dir_.file("template.htm");
    testing_support::write_file(path, content);
    Parsed parsed = parse_both_ways(path.c_str());
    // Every line of the file is traced once, in order.
    std::string traced;
    // Each entry must hold its line as the file has it, with its line end and with markers not yet
    // replaced: for a _DATE_ line the entry holds the word, not the date.
    for (const TemplateLineTrace& entry : parsed.trace) traced += entry.text;
    EXPECT_EQ(traced, content);
    return parsed;
  }

  testing_support::TempDir dir_;
  // The members are built before SetUp and destroyed after TearDown, so this object exists before
  // SetUp changes the variable.
  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
};

// Line number, kind, slot and marker of each traced line.
std::vector<std::string> trace_rows(const std::vector<TemplateLineTrace>& trace) {
  // Indexed by the kind of the entry, so the names must stand in the order of its enumerators, and
  // a new kind needs a name here or the lookup goes past the end.
  static const char* kinds[] = {"written", "rebuilt", "stored", "table piece"};
  std::vector<std::string> rows;
  for (const TemplateLineTrace& entry : trace) {
    std::string row = std::to_string(entry.line) + " " + kinds[entry.kind];
    // kSlotCount in an entry means that the line went to no slot, as with written and rebuilt
    // lines.
    if (entry.slot != CReportTemplate::kSlotCount)
      row += std::string(" ") + CReportTemplate::slot_name(entry.slot);
    if (!entry.marker.empty()) row += " [" + entry.marker + "]";
    rows.push_back(row);
  }
  return rows;
}

// The eleven lines of the worked example, with the given line end.
std::vector<std::string> worked_example_lines(const std::string& end) {
  return {
      "<HTML><HEAD><TITLE>Stream report</TITLE></HEAD><BODY>" + end,
      "<P>Printed _DATE_</P>" + end,
      "<H2><A NAME=\"_OBJ_NAME_\">_OBJ_DISP_NAME_</A></H2>" + end,
      "<P><B>Warnings</B>_WARN_START_</P>" + end,
      "<TABLE BORDER=1 WIDTH=\"100%\">" + end,
      "<TR><TH>Parameter</TH><TH>Value</TH><TH>Units</TH></TR>" + end,
      "<TR ALIGN=LEFT>" + end,
      "<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD>" + end,
      "</TR>" + end,
      "</TABLE>" + end,
      "</BODY></HTML>" + end,
  };
}

TEST_F(TemplateParser, WorkedExample) {
  for (const std::string end : {"\n", "\r\n"}) {
    SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
    const std::vector<std::string> l = worked_example_lines(end);
    std::string content;
    for (const std::string& line : l) content += line;

    const Parsed parsed = parse(content);
    EXPECT_EQ(parsed.result, 1);
    // Two lines are written at once and the other nine go to slots. The rebuilt line keeps its own
    // line end and is followed by one more line feed, a bare one even when the file has CR LF.
    EXPECT_EQ(parsed.output, l[0] + "<P>Printed " + kDate + "</P>" + end + "\n");
    EXPECT_EQ(parsed.slots, (Slots{{"ObjNameLine", l[2]},
                                   {"WarnStartLine", l[3]},
                                   {"TableHead", l[4] + l[5]},
                                   {"TableRow", l[6] + l[7] + l[8]},
                                   {"TableEnd", l[9]},
                                   {"Trailer", l[10]}}));
    EXPECT_EQ(trace_rows(parsed.trace), (std::vector<std::string>{
                                            "1 written",
                                            "2 rebuilt [_DATE_]",
                                            "3 stored ObjNameLine [_OBJ_NAME_]",
                                            "4 stored WarnStartLine [_WARN_START_]",
                                            "5 table piece TableHead [<TABLE]",
                                            "6 table piece TableHead [</TR>]",
                                            "7 table piece TableRow [<TR ]",
                                            "8 table piece TableRow",
                                            "9 table piece TableRow [</TR>]",
                                            "10 table piece TableEnd [</TABLE>]",
                                            "11 table piece Trailer",
                                        }));
  }
}

struct TemplateCase {
  const char* what;
  std::string content;
  std::string output;
  Slots slots;
};

class TemplateCases : public TemplateParser {
protected:
  void check(const std::vector<TemplateCase>& cases) {
    for (const TemplateCase& c : cases) {
      SCOPED_TRACE(c.what);
      const Parsed parsed = parse(c.content);
      // A readable file gives 1 even when it is empty or its table breaks off, so a cut table
      // shows in the slots and not in the result.
      EXPECT_EQ(parsed.result, 1);
      EXPECT_EQ(parsed.output, c.output);
      EXPECT_EQ(parsed.slots, c.slots);
    }
  }
};

TEST_F(TemplateCases, FirstMarkerInOrderDecides) {
  // What decides is a fixed order of the words, not their place on the line: in "_WARN_BODY_
  // _WARN_END_" the second word wins and the line goes to WarnEndLine. The words that lose stay in
  // the text, so a line stored for _OBJ_NAME_ keeps its _DATE_, and a line rebuilt for _DATE_
  // keeps its _TO_ITEM_. The line feed added to a rebuilt line is the only one it has when the
  // file ends without a line end.
  check({
      {"<TABLE with a marker starts the table", "<TABLE _OBJ_NAME_ BORDER=1>\n", "",
       {{"TableHead", "<TABLE _OBJ_NAME_ BORDER=1>\n"}}},
      {"_DATE_ before _TO_ITEM_", "<P>_DATE_ _TO_ITEM_</P>\n",
       "<P>" + kDate + " _TO_ITEM_</P>\n\n", {}},
      {"_ITEMS_LIST_ before _ITEM_NAME_", "<P>_ITEMS_LIST_ _ITEM_NAME_</P>\n",
       "<P>_ITEMS_LIST_ _ITEM_NAME_</P>\n", {}},
      {"the later of two _OBJ_NAME_ lines", "<B>_OBJ_NAME_ one</B>\n<B>_OBJ_NAME_ two</B>\n", "",
       {{"ObjNameLine", "<B>_OBJ_NAME_ two</B>\n"}}},
      {"_OBJ_NAME_ before _DATE_", "<B>_OBJ_NAME_ _DATE_</B>\n", "",
       {{"ObjNameLine", "<B>_OBJ_NAME_ _DATE_</B>\n"}}},
      {"_WARN_END_ before _WARN_BODY_", "<P>_WARN_BODY_ _WARN_END_</P>\n", "",
       {{"WarnEndLine", "<P>_WARN_BODY_ _WARN_END_</P>\n"}}},
      {"_ITEM_CODE_ before _ITEM_NAME_", "<P>_ITEM_NAME_ _ITEM_CODE_</P>\n", "",
       {{"ItemCodeLine", "<P>_ITEM_NAME_ _ITEM_CODE_</P>\n"}}},
      {"_VERSION_ before _SOURCE_", "<P>_SOURCE_ _VERSION_</P>\n",
       "<P>_SOURCE_ " + kVersion + "</P>\n\n", {}},
      {"only the first _DATE_ is replaced", "_DATE_ and _DATE_\n",
       kDate + " and _DATE_\n\n", {}},
      {"_FOR_ITEM_ is removed", "<H1>Costs_FOR_ITEM_</H1>\n", "<H1>Costs</H1>\n\n", {}},
      {"_VERSION_ is replaced", "<P>_VERSION_</P>\n", "<P>" + kVersion + "</P>\n\n", {}},
      {"a rebuilt last line without line end", "<P>_DATE_</P>", "<P>" + kDate + "</P>\n", {}},
      {"words that only sections replace", "<TD>_PROP_ _VALUE_ _AT_ITEM_</TD>\n",
       "<TD>_PROP_ _VALUE_ _AT_ITEM_</TD>\n", {}},
      {"letter case counts", "<P>_obj_name_ _Date_</P>\n", "<P>_obj_name_ _Date_</P>\n", {}},
      {"lines keep their order", "<A>\n<P>_DATE_</P>\n<B>_NOTE_END_</B>\n<C>\n",
       "<A>\n<P>" + kDate + "</P>\n\n<C>\n", {{"NoteEndLine", "<B>_NOTE_END_</B>\n"}}},
      {"an empty template", "", "", {}},
  });
}

// A reload line is left out of a report unless it is asked for, and then
// holds the program's element as it stands, where an outside text's <meta
// would be made inert; the parse that a template's reports share serves
// both.
TEST_F(TemplateCases, ReloadLinesAreWrittenOnlyWhenAsked) {
  const std::string content = "<HEAD>\n  _RELOAD_ <!-- reload -->\n<TITLE>T</TITLE>\n"
                              "<P>_DATE_ _RELOAD_</P>\n";
  struct Reset {
    // The setting is not tied to the fixture, so the destructor turns it off again however the
    // test is left.
    ~Reset() { set_reload_lines(false); }
  } reset;
  // The second false shows that a reading with reload lines switched on leaves nothing behind for
  // a later one of the same text.
  for (const bool reloading : {false, true, false}) {
    SCOPED_TRACE(reloading);
    set_reload_lines(reloading);
    // A rebuilt reload line keeps the text around its marker and, unlike a _DATE_ line, gets no
    // additional line feed.
    check({{"reload lines", content,
            "<HEAD>\n" +
                std::string(reloading ? "  <meta http-equiv=\"refresh\" content=\"1\"> <!-- reload -->\n"
                                      : "") +
                "<TITLE>T</TITLE>\n<P>" + kDate + " _RELOAD_</P>\n\n",
            {}}});
  }
}

TEST_F(TemplateCases, EveryStoredMarkerFillsItsSlot) {
  // Nothing compares this list with kSlotCount, so a new marker has to be added by hand to be
  // tested.
  const std::vector<std::pair<std::string, std::string>> stored = {
      {"_OBJ_NAME_", "ObjNameLine"},
      {"!_APPENDIX_HEADER_", "AppendixHeaderLine"},
      {"_DISPLAY_NAME_", "DisplayNameLine"},
      {"_PR_START_", "PrStartLine"},
      {"_PR_END_", "PrEndLine"},
      {"_NO_DATA_", "NoDataLine"},
      {"_IT_END_", "ItEndLine"},
      {"_TO_ITEM_", "ToItemLine"},
      {"_INTL_NAME_", "IntlNameLine"},
      {"_ITEM_CODE_", "ItemCodeLine"},
      {"_ITEM_NAME_", "ItemNameLine"},
      {"_TARGET_TABLE_", "TargetTableLine"},
      {"_PROC_SIZE_DEST_", "ProcSizeDestLine"},
      {"_WARN_START_", "WarnStartLine"},
      {"_WARN_END_", "WarnEndLine"},
      {"_WARN_BODY_", "WarnBodyLine"},
      {"_ERROR_START_", "ErrorStartLine"},
      {"_ERROR_END_", "ErrorEndLine"},
      {"_ERROR_BODY_", "ErrorBodyLine"},
      {"_NOTE_START_", "NoteStartLine"},
      {"_NOTE_END_", "NoteEndLine"},
      {"_NOTE_BODY_", "NoteBodyLine"},
      {"_SIZENOTE_START_", "SizeNoteStartLine"},
      {"_SIZENOTE_END_", "SizeNoteEndLine"},
      {"_SIZENOTE_BODY_", "SizeNoteBodyLine"},
      {"_SIZECALC_START_", "SizeCalcStartLine"},
      {"_SIZECALC_END_", "SizeCalcEndLine"},
      {"_SIZECALC_BODY_", "SizeCalcBodyLine"},
      {"_SOURCE_", "SourceLine"},
      {"_SCENARIO_", "ScenarioLine"},
      {"_TABLE_VALUE_LINK_", "ValueLinkLine"},
  };
  std::vector<TemplateCase> cases;
  for (const auto& [marker, slot] : stored) {
    const std::string line = "<P>before " + marker + " after</P>\n";
    // The case keeps a pointer to the characters of the marker, which stays valid because stored
    // lives until check has returned.
    cases.push_back({marker.c_str(), "<HTML>\n" + line, "<HTML>\n", {{slot, line}}});
  }
  check(cases);
}

TEST_F(TemplateCases, TablePieces) {
  const std::string table = "<TABLE>\n";
  const std::string headRow = "<TR><TH>Parameter</TH></TR>\n";
  const std::string rowStart = "<TR ALIGN=LEFT>\n";
  const std::string cells = "<TD>_PROP_</TD><TD>_VALUE_</TD>\n";
  const std::string rowEnd = "</TR>\n";
  const std::string close = "</TABLE>\n";
  // Ends with the closing table line, after which a Trailer is assigned even if no line follows.
  // wholeSlots leaves the Trailer out, and each case that uses it adds its own.
  const std::string whole = table + headRow + rowStart + cells + rowEnd + close;
  const Slots wholeSlots = {{"TableHead", table + headRow},
                            {"TableRow", rowStart + cells + rowEnd},
                            {"TableEnd", close}};
  auto with = [](Slots slots, const std::string& slot, const std::string& text) {
    slots[slot] = text;
    return slots;
  };
  // TableHead needs a row end and then a row start with a blank after TR; the row prototype runs
  // to the next row end, TableEnd to the closing table tag, and the rest is the Trailer. The line
  // that starts the table or the row is not searched for a row end, so a row prototype on one line
  // takes in the next line too. Nor is the last line of the row searched for the closing table
  // tag. Once the row has ended, TableEnd is assigned even if the file stops there.
  check({
      {"last line is the </TABLE> line", whole, "", with(wholeSlots, "Trailer", "")},
      {"last line with its line end", whole + "</BODY>\n", "",
       with(wholeSlots, "Trailer", "</BODY>\n")},
      {"last line without a line end", whole + "<P>a</P>\n</BODY>", "",
       with(wholeSlots, "Trailer", "<P>a</P>\n</BODY>")},
      {"a table tag in small letters is a heading line",
       "<table>\n<TR >\n</TR>\n" + whole, "<table>\n<TR >\n</TR>\n",
       with(wholeSlots, "Trailer", "")},
      {"no table at all", "<P>a</P>\n<TR >\n</TR>\n</TABLE>\n",
       "<P>a</P>\n<TR >\n</TR>\n</TABLE>\n", {}},
      {"</TR> on the <TABLE line is not seen",
       "<TABLE><TR><TH>A</TH></TR>\n<TR><TH>B</TH></TR>\n" + rowStart + rowEnd + close, "",
       {{"TableHead", "<TABLE><TR><TH>A</TH></TR>\n<TR><TH>B</TH></TR>\n"},
        {"TableRow", rowStart + rowEnd},
        {"TableEnd", close},
        {"Trailer", ""}}},
      {"<TR without a blank stays in TableHead",
       table + "<TR><TH>A</TH>\n</TR>\n<TR>\n<TH>B</TH></TR>\n" + rowStart + rowEnd + close, "",
       {{"TableHead", table + "<TR><TH>A</TH>\n</TR>\n<TR>\n<TH>B</TH></TR>\n"},
        {"TableRow", rowStart + rowEnd},
        {"TableEnd", close},
        {"Trailer", ""}}},
      {"a one-line row prototype runs on to the next </TR>",
       table + headRow + "<TR ><TD>_PROP_</TD></TR>\n<TR ><TD>x</TD></TR>\n" + close, "",
       {{"TableHead", table + headRow},
        {"TableRow", "<TR ><TD>_PROP_</TD></TR>\n<TR ><TD>x</TD></TR>\n"},
        {"TableEnd", close},
        {"Trailer", ""}}},
      {"</TABLE> on the row's last line is not seen",
       table + headRow + rowStart + "</TR></TABLE>\n</BODY>\n", "",
       {{"TableHead", table + headRow},
        {"TableRow", rowStart + "</TR></TABLE>\n"},
        {"TableEnd", "</BODY>\n"}}},
      {"markers inside and after the table are plain text",
       table + "<P>_WARN_START_ _DATE_</P>\n" + headRow + rowStart + "<TD>_OBJ_NAME_</TD>\n" +
           rowEnd + close + "<P>_NOTE_END_</P>\n",
       "",
       {{"TableHead", table + "<P>_WARN_START_ _DATE_</P>\n" + headRow},
        {"TableRow", rowStart + "<TD>_OBJ_NAME_</TD>\n" + rowEnd},
        {"TableEnd", close},
        {"Trailer", "<P>_NOTE_END_</P>\n"}}},
      {"ends in the heading rows", table + "<TR><TH>A</TH>\n", "",
       {{"TableHead", table + "<TR><TH>A</TH>\n"}}},
      {"ends before the row prototype", table + headRow + "<TR>\n" + close, "",
       {{"TableHead", table + headRow + "<TR>\n" + close}}},
      {"ends in the row prototype", table + headRow + rowStart + cells, "",
       {{"TableHead", table + headRow}, {"TableRow", rowStart + cells}}},
      {"ends right after the row prototype", table + headRow + rowStart + rowEnd, "",
       {{"TableHead", table + headRow}, {"TableRow", rowStart + rowEnd}, {"TableEnd", ""}}},
      {"ends before </TABLE>", table + headRow + rowStart + rowEnd + "<P>after</P>\n", "",
       {{"TableHead", table + headRow},
        {"TableRow", rowStart + rowEnd},
        {"TableEnd", "<P>after</P>\n"}}},
  });
}

TEST_F(TemplateCases, CrLfLinesKeepTheirCarriageReturns) {
  // A carriage return is ordinary text of its line. One in the middle does not split the line, so
  // the text before it goes into SourceLine as well.
  check({
      {"rebuilt and unchanged lines", "<HTML>\r\n<P>_DATE_</P>\r\n<B>_SOURCE_</B>\r\n",
       "<HTML>\r\n<P>" + kDate + "</P>\r\n\n", {{"SourceLine", "<B>_SOURCE_</B>\r\n"}}},
      {"a bare CR ends no line", "<P>a\r<B>_SOURCE_</B>\r\n", "",
       {{"SourceLine", "<P>a\r<B>_SOURCE_</B>\r\n"}}},
      {"table pieces", "<TABLE>\r\n</TR>\r\n<TR >\r\n</TR>\r\n</TABLE>\r\n</BODY>", "",
       {{"TableHead", "<TABLE>\r\n</TR>\r\n"},
        {"TableRow", "<TR >\r\n</TR>\r\n"},
        {"TableEnd", "</TABLE>\r\n"},
        {"Trailer", "</BODY>"}}},
  });
}

TEST_F(TemplateCases, LongLinesAreHandledOnce) {
  const std::string pad(600, 'x');
  const std::string longStored = "<P>" + pad + "_OBJ_NAME_</P>\n";
  const std::string longPlain = "<P>" + pad + pad + "</P>\n";
  const std::string longCells = "<TD>" + std::string(5000, 'c') + "_PROP_</TD>\n";
  const std::string dateFirst = "_DATE_" + pad + "\n";
  const std::string dateLate = pad + "_DATE_\n";
  // The cut at 255 falls on rebuilt lines, while stored, unchanged and table lines stay whole. The
  // date has 19 characters, so 236 of the 600 x follow it; the line's own end is cut off and the
  // added line feed closes it. A marker behind those 600 still makes its line a rebuilt one, but
  // the date lies past the cut and does not show.
  check({
      {"a long heading line goes whole into its slot", "<HTML>\n" + longStored, "<HTML>\n",
       {{"ObjNameLine", longStored}}},
      {"a long unchanged line is written whole", longPlain, longPlain, {}},
      {"a long rebuilt line keeps its first 255 characters", dateFirst,
       (kDate + pad).substr(0, 255) + "\n", {}},
      {"a marker past the cut still decides the line", dateLate, pad.substr(0, 255) + "\n", {}},
      {"a long table line stays whole", "<TABLE>\n</TR>\n<TR >\n" + longCells + "</TR>\n", "",
       {{"TableHead", "<TABLE>\n</TR>\n"},
        {"TableRow", "<TR >\n" + longCells + "</TR>\n"},
        {"TableEnd", ""}}},
  });
}

TEST_F(TemplateCases, TextAroundBinaryBytesComesThrough) {
  // The length is given because a string made from a plain character pointer would end at the zero
  // byte, after 4 of the 20 characters.
  const std::string withNul = std::string("<P>a\0b _SOURCE_</P>\n", 20);
  const std::string high = "<P>\xE9\xFF\x01</P>\n";
  check({
      {"a zero byte", withNul, "", {{"SourceLine", withNul}}},
      {"bytes above 127", high, high, {}},
  });
}

TEST_F(TemplateParser, UnreadablePaths) {
  const std::string missing = dir_.file("missing.htm");
  const std::string folder = dir_.path().string();
  const std::string empty;
  const struct {
    const char* what;
    const char* path;
  } cases[] = {
      {"no path", nullptr},
      {"empty path", empty.c_str()},
      {"missing file", missing.c_str()},
      {"a folder", folder.c_str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Parsed parsed = parse_both_ways(c.path);
    // An unreadable path gives 0, which sets it apart from an empty file with its result of 1.
    EXPECT_EQ(parsed.result, 0);
    EXPECT_EQ(parsed.output, "");
    EXPECT_EQ(parsed.slots, Slots{});
    // The accessors are tried on a record of their own, because asking for an unfilled slot can
    // fill it with the empty text and would spoil a check of which slots are assigned.
    CReportTemplate reportTemplate(c.path);
    testing_support::CapturedOutput captured;
    rep_gen_read_template(reportTemplate, captured.out());
    EXPECT_EQ(reportTemplate.ObjNameLine(), "");
    EXPECT_EQ(reportTemplate.TableRow(), "");
    EXPECT_EQ(reportTemplate.Trailer(), "");
  }
}

TEST_F(TemplateParser, VersionTextWhenHostCallsFail) {
  const std::string name250(250, 'N');
  // A null is a value the host fails to give. Without the program name the text is empty; without
  // the version it ends after the name and the build is left out too; without the build the
  // brackets are missing. An empty string is a value like any other, so the blank and the brackets
  // are written around it.
  const struct {
    std::string registry;
    std::string version;
  } cases[] = {
      {R"({"program_name": "Estimator", "version": "9.2", "build": "1234"})", kVersion},
      {R"({"program_name": null, "version": "9.2", "build": "1234"})", ""},
      {R"({"program_name": "Estimator", "version": null, "build": "1234"})", "Estimator"},
      {R"({"program_name": "Estimator", "version": "9.2", "build": null})", "Estimator 9.2"},
      {R"({"program_name": "Estimator", "version": null, "build": null})", "Estimator"},
      {R"({"program_name": "", "version": "9.2", "build": ""})", " 9.2(Build )"},
      {R"({"program_name": ")" + std::string(300, 'N') + R"(", "version": "9.2", "build": "1"})",
       std::string(255, 'N')},
      {R"({"program_name": ")" + name250 + R"(", "version": "9.2", "build": "1234"})",
       name250 + " 9.2("},
      // A document tag in a host's text is made inert, and the line is cut
      // after that.
      {R"({"program_name": "<meta http-equiv=refresh>", "version": "9.2", "build": "1"})",
       "&lt;meta http-equiv=refresh> 9.2(Build 1)"},
      {R"({"program_name": "<base )" + name250.substr(6) + R"(", "version": "9.2", "build": "1"})",
       "&lt;base " + name250.substr(6) + " 9.2("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.registry);
    testing_support::load_project(R"({"registry": )" + c.registry + "}");
    const Parsed parsed = parse("_VERSION_</P>\n");
    EXPECT_EQ(parsed.result, 1);
    // The cut applies to the finished line, and the last line feed is the added one. In the last
    // case the inert tag makes the name 253 characters long, so just the blank and the 9 fit after
    // it.
    EXPECT_EQ(parsed.output, (c.version + "</P>\n").substr(0, 255) + "\n");
  }
}

TEST_F(TemplateParser, TraceNamesTheWordsThatDecided) {
  const Parsed parsed = parse(
      "<HTML>\n<P>_ITEMS_LIST_</P>\n<P>_VERSION_</P>\n<P>_FOR_ITEM_</P>\n<TABLE>\n<TR><TH>A</TH></TR>\n"
      "<P>gap</P>\n<TR >\n</TR>\n<P>end</P>\n</TABLE>\n</BODY>");
  // The word in brackets is the one that decided the line. _ITEMS_LIST_ is named though its line
  // is written unchanged, and table lines that neither start nor end a piece, such as 7 and 10,
  // have no word.
  EXPECT_EQ(trace_rows(parsed.trace), (std::vector<std::string>{
                                          "1 written",
                                          "2 written [_ITEMS_LIST_]",
                                          "3 rebuilt [_VERSION_]",
                                          "4 rebuilt [_FOR_ITEM_]",
                                          "5 table piece TableHead [<TABLE]",
                                          "6 table piece TableHead [</TR>]",
                                          "7 table piece TableHead",
                                          "8 table piece TableRow [<TR ]",
                                          "9 table piece TableRow [</TR>]",
                                          "10 table piece TableEnd",
                                          "11 table piece TableEnd [</TABLE>]",
                                          "12 table piece Trailer",
                                      }));
}

}  // namespace
}  // namespace repgen
