/*
 * Runs the report for a list of items over a small plant project and compares the two files it
 * writes with text put together from the helpers below. The main file receives the table of
 * contents, the companion file the items' sections and then the follow-up reports on streams. The
 * closing line is only kept in memory until the terminate call joins main file, closing line and
 * companion into one document. Objects already reported are remembered between calls, so the order
 * of calls decides which tables appear.
 */
#include "report/many_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "report/report_fixture.h"
#include "report/terminate_report.h"

namespace {

using namespace report_test;
using testing_support::ListOf;
using testing_support::MessageCapture;
using repgen::companion_path;
using testing_support::read_file;

// E-101 has data for each kind of section, P-1 for none. An item's Type names its block in the
// proc store: P-2 and P-4 share B 1, P-3 has B2. The sizing list ST1 holds only Area, so the
// item's Weight of 9 must not appear in the sizing table. Changing a value here means changing the
// expected text below.
constexpr std::string_view kPlant = R"({
  "stores": {
    "items": {
      "HTX-SHELTUBE  E-101 Feed heater": {"attributes": {
        "Display Name": "HTX-SHELTUBE  Feed heater E-101", "Type": "B 1",
        "ITEM COSTS REPORT FILE": "e101.htm", "SUMMARY COSTS": ["1", "2", "3", "10"]}},
      "PMP-CENTRIF   P-1": {},
      "PMP-CENTRIF   P-2": {"attributes": {"Type": "B 1"}},
      "PMP-CENTRIF   P-3": {"attributes": {"Type": "B2"}},
      "PMP-CENTRIF   P-4": {"attributes": {"Type": "B 1"}},
      "SHORT": {"attributes": {"Display Name": "Short name"}}
    },
    "proc": {
      "B 1": {"attributes": {"Feed": "S1", "Duty": 5}},
      "B2": {"attributes": {"Feed": "S2"}},
      "S1": {"attributes": {"Pressure": 3}},
      "S2": {"attributes": {"Pressure": 4}},
      "stream_list": {"list": ["S1", "S2"]}
    },
    "size": {"HTX-SHELTUBE  E-101 Feed heater": {"attributes": {"Area": ["50", "M2"], "Weight": 9}}},
    "cache\\VROxt": {"Sizing - ST1": {"list": ["Area"]}},
    "proj": {"HTX-SHELTUBE  E-101 Feed heater": {"attributes": {"__ov__REFERENCE_NUMBER": "12"}}},
    "STD": {"Standard Basis Input File": {"attributes": {"Currency Symbol": "$"}}}
  },
  "display_names": {"S1": "Column feed", "B 1": "Preheat train"},
  "sizer_templates": [{"category": "HTX", "type": "SHELTUBE", "code": "ST1"}]
})";

// The before, skipped and after lines and the end marker lines must not reach the report; they
// show that only the marked sections are copied.
constexpr std::string_view kCostsReport =
    "<P>before</P>\n"
    "<P>_PREL_START_ prel</P>\n"
    "<P>prel body</P>\n"
    "<P>_PREL_END_</P>\n"
    "<P>_LINKS_START_</P>\n"
    "<A HREF=\"#x\">link</A>\n"
    "<P>_LINKS_END_</P>\n"
    "<P>_TAV_START_</P>\n"
    "<P>skipped</P>\n"
    "<P>detail</P>\n"
    "<P>_TAV_END_</P>\n"
    "<P>after</P>";

// These are keys of the items store and must match it blank for blank. The item code fills the
// first 14 characters: HTX-SHELTUBE has 12 and is followed by two blanks, PMP-CENTRIF has 11 and
// is followed by three.
constexpr std::string_view kE101 = "HTX-SHELTUBE  E-101 Feed heater";
constexpr std::string_view kP1 = "PMP-CENTRIF   P-1";
constexpr std::string_view kP2 = "PMP-CENTRIF   P-2";
constexpr std::string_view kP3 = "PMP-CENTRIF   P-3";
constexpr std::string_view kP4 = "PMP-CENTRIF   P-4";

// The only data row comes from the BPROJID line that SetUp writes: Duty, 1.5 and MW.
const std::string kDesignTable =
    "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n"
    "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Parameter</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE><B>Value</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Units</B></TD>"
    " \t</TR>\n\n"
    "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Duty</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE>1.5</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>MW</TD> \t</TR>\n"
    "\n"
    "</TBODY></TABLE>\n";

// E-101's SUMMARY COSTS list is 1, 2, 3, 10. The first three values fill the row and reappear as
// the subtotal, and the fourth is the total. As 10 is not 1 + 2, a total computed from the columns
// would fail the comparison. The dollar sign is the Currency Symbol in the STD store.
const std::string kSummaryTable =
    "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n"
    "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Item</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE><B>Material($)</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manpower($)</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manhours</B></TD> \t</TR>\n\n"
    "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Equipment&Setting</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE>1</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>2</TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE>3</TD> \t</TR>\n"
    "\n"
    "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Subtotal</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE><B>1</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>2</B></TD> \t"
    "<TD ALIGN=LEFT VALIGN=MIDDLE><B>3</B></TD> \t</TR>\n"
    "</TBODY></TABLE>\n"
    "<BR><B>Total material and manpower cost=$ 10</B><BR>\n";

// MANY is expected for two items and also for an empty list; a list of one item gives ONE. An
// appending call does not write these lines again.
const std::string kFirstLines = "<! TAV MANY FILE>\n" + std::string(kHeading);
const std::string kProjectLine = "<P>_PR_START_ Gas Plant / Base case</P>\n\n";
// The companion file shows the project and case names in capitals, while the project line of the
// main file has them as passed.
const std::string kSourceLines =
    "<BR><BR><HR><BR><BR><H3>GAS PLANT</H3>\n\n<H4>BASE CASE</H4>\n\n";

// Links and their targets both take their name from here, so they match. The caller passes the
// name with each blank already turned into an underscore, so two blanks give two underscores; the
// project name Gas Plant is appended in the same form.
std::string anchor(std::string_view underscored) {
  return std::string(underscored) + "_Gas_Plant";
}

// An entry of the table of contents. Its target is the H2 that titles() builds, which stands in
// the companion file until the terminate call joins the two.
std::string to_item(std::string_view underscored, std::string_view shown) {
  return "<LI><A HREF=\"#" + anchor(underscored) + "\">" + std::string(shown) + "</A>\n";
}

// The code is the first 14 characters of the item's name, trailing blanks included, and the name
// is the rest. The shown text is the Display Name without its first 14 characters: E-101 is shown
// as "Feed heater E-101" but named "E-101 Feed heater". Without a Display Name, as for P-1, both
// are the same.
std::string titles(std::string_view underscored, std::string_view shown, std::string_view code,
                   std::string_view name) {
  return "<H2 ID=\"" + anchor(underscored) + "\">" + std::string(shown) + "</H2>\n\n<B>" +
         std::string(code) + "</B>\n\n<I>" + std::string(name) + "</I>\n\n";
}

std::string link_line(std::string_view target, std::string_view title) {
  return "<A HREF=\"#" + anchor(target) + "\">" + std::string(title) + "</A>\n";
}

// Takes the same target as link_line, so a section's link and its heading have to be given equal
// names.
std::string heading(std::string_view target, std::string_view title) {
  return "<H1 ID=\"" + anchor(target) + "\">" + std::string(title) + "</H1>\n";
}

// The anchor uses the block's own name, B 1, and the visible text its display name. The line feed
// inside the title belongs to the expected output.
const std::string kBlock1Heading =
    heading("proc_B_1", "Process Data<BR>Block Name : Preheat train\n");
// The Feed value S1 is a stream, so its cell is a link showing the stream's display name; Duty is
// a plain value.
const std::string kBlock1Table =
    section_table({row("Feed", link_cell("S1", "Column feed")), row("Duty", "5")});
// The follow-up report on the stream that feeds B 1. It stands after the parts of all the items,
// not directly after the item that uses the block.
const std::string kS1Report = std::string(kHeading) + std::string(kAppendixLine) +
                              object_table("S1", "STREAM Column feed", {row("Pressure", "3")});

// The part of the item that has every section.
const std::string kE101Part =
    titles("HTX-SHELTUBE__E-101_Feed_heater", "Feed heater E-101", "HTX-SHELTUBE  ",
           "E-101 Feed heater") +
    "<P>_PREL_START_ prel</P>\n<P>prel body</P>\n" +
    link_line("proc_B_1", "Process Data") +
    link_line("size_HTX-SHELTUBE__E-101_Feed_heater", "Sizing Data") +
    link_line("DesignData_HTX-SHELTUBE__E-101_Feed_heater", "Design Data") +
    link_line("SummaryCosts_HTX-SHELTUBE__E-101_Feed_heater", "Summary Costs") +
    "<P>_LINKS_START_</P>\n<A HREF=\"#x\">link</A>\n" + kBlock1Heading + kBlock1Table +
    heading("size_HTX-SHELTUBE__E-101_Feed_heater", "Sizing Data") +
    section_table({row("Area", "50", "M2")}) +
    heading("DesignData_HTX-SHELTUBE__E-101_Feed_heater", "Design Data") + kDesignTable + "\n" +
    heading("SummaryCosts_HTX-SHELTUBE__E-101_Feed_heater", "Summary Costs") + kSummaryTable +
    "\n" + "<BR>\n<P>detail</P>\n" + "<BR><BR>";

// An item with nothing but its titles.
const std::string kP1Part = titles("PMP-CENTRIF___P-1", "P-1", "PMP-CENTRIF   ", "P-1") + "<BR><BR>";

// Pass false for withTable when the block's table has already been written: the link and the
// heading are still expected, only the table is missing.
std::string item_of_block1(std::string_view underscored, std::string_view name, bool withTable) {
  return titles(underscored, name, "PMP-CENTRIF   ", name) + link_line("proc_B_1", "Process Data") +
         kBlock1Heading + (withTable ? kBlock1Table : "") + "<BR><BR>";
}

// Adds to the base fixture the project, the design data and the costs report that E-101's sections
// are made from.
class ManyReportTest : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    testing_support::load_project(kPlant);
    // The last field, 12, equals the reference number the proj store holds for E-101, the only
    // item with a design table. Fields 4, 5 and 7 give that table's row.
    testing_support::write_file(path("BPROJID"), "10|a|b|Duty|1.5|c|MW|||||||12\n");
    std::filesystem::create_directory(path("costs"));
    testing_support::write_file(path("costs/e101.htm"), kCostsReport);
  }

  // The result is 1 for a written report and 0 for a refused one. The costs directory is passed as
  // a relative name although the file was created below path(), so the tests also need relative
  // names to lead there.
  int report(const host::List* items, const char* processStore, int append, int makeLinks,
             std::string_view costsDir = "costs") {
    return repgen::rep_gen_html_report_many("items", items, processStore, "size", main_path(),
                                            append, makeLinks, template_path().c_str(),
                                            "Gas Plant", "Base case", costsDir);
  }
  std::string main_path() const { return path("report.htm"); }
  std::string main_file() const { return read_file(main_path()); }
  // The companion's name is the main file's with the last character replaced by an exclamation
  // mark.
  std::string companion_file() const { return read_file(path("report.ht!")); }
};

TEST_F(ManyReportTest, WritesTheTableOfContentsAndEveryItemsSections) {
  // The costs report directory may end with its separator or not.
  for (std::string_view costsDir : {"costs", "costs/"}) {
    SCOPED_TRACE(costsDir);
    // The list of finished objects outlives a report call; the appending test below depends on
    // that. Each pass here needs a new list, so that B 1 and S1 are written in full both times.
    repgen::tav_gDone_obj_list_create();
    MessageCapture messages;
    const ListOf items{kE101, kP1};
    ASSERT_EQ(report(items, "proc", 0, 1, costsDir), 1);
    const std::string mainPart =
        kFirstLines + kProjectLine + to_item("HTX-SHELTUBE__E-101_Feed_heater", "Feed heater E-101") +
        to_item("PMP-CENTRIF___P-1", "P-1") + std::string(kPrEndLine);
    const std::string companionPart = kSourceLines + kE101Part + kP1Part + kS1Report;
    EXPECT_EQ(main_file(), mainPart);
    EXPECT_EQ(companion_file(), companionPart);
    // The closing line is not in either file yet. It is kept under the main file's path, and the
    // terminate call below puts it between the two parts.
    EXPECT_EQ(end_line_kept(main_path()), kItemsEndLine);

    ASSERT_EQ(repgen::rep_gen_terminate_report(main_path()), 1);
    EXPECT_EQ(main_file(), mainPart + std::string(kItemsEndLine) + companionPart);
    EXPECT_FALSE(testing_support::file_exists(path("report.ht!")));
    EXPECT_TRUE(messages.messages().empty());
  }
}

// An empty list is no error: both files are written, with no entries between the project line and
// the closing line of the contents. The contents entries are links even though makeLinks is 0 in
// these calls.
TEST_F(ManyReportTest, NamesTheItemsOfTheList) {
  const struct {
    const char* what;
    std::vector<std::string> items;
    std::string main;
    std::string companion;
  } cases[] = {
      {"no items", {}, kFirstLines + kProjectLine + std::string(kPrEndLine), kSourceLines},
      {"one item", {std::string(kP1)},
       "<! TAV ONE FILE>\n" + std::string(kHeading) + kProjectLine +
           to_item("PMP-CENTRIF___P-1", "P-1") + std::string(kPrEndLine),
       kSourceLines + kP1Part},
      // Names of 14 characters or fewer are all item code.
      {"short names", {"SHORT"},
       "<! TAV ONE FILE>\n" + std::string(kHeading) + kProjectLine + to_item("SHORT", "") +
           std::string(kPrEndLine),
       kSourceLines + titles("SHORT", "", "SHORT", "") + "<BR><BR>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ListOf items(c.items);
    // With append at 0 each call replaces both files, so nothing of the preceding case remains in
    // the comparison.
    ASSERT_EQ(report(items, "proc", 0, 0), 1);
    EXPECT_EQ(main_file(), c.main);
    EXPECT_EQ(companion_file(), c.companion);
  }
}

TEST_F(ManyReportTest, ShowsABlockSharedByTwoItemsOnce) {
  const ListOf items{kP2, kP4};
  ASSERT_EQ(report(items, "proc", 0, 1), 1);
  // Both items link to the block's process data; its table stands under
  // the first. Both get a follow-up report, the second with nothing left
  // to show.
  EXPECT_EQ(companion_file(), kSourceLines + item_of_block1("PMP-CENTRIF___P-2", "P-2", true) +
                                  item_of_block1("PMP-CENTRIF___P-4", "P-4", false) + kS1Report +
                                  std::string(kHeading));
}

// P-2 names block B 1, yet with a null store the link, the heading, the table and the follow-up
// report are all left out, and the call still succeeds.
TEST_F(ManyReportTest, WithoutAProcessStoreThereIsNoProcessData) {
  const ListOf items{kP2};
  ASSERT_EQ(report(items, nullptr, 0, 1), 1);
  EXPECT_EQ(companion_file(),
            kSourceLines + titles("PMP-CENTRIF___P-2", "P-2", "PMP-CENTRIF   ", "P-2") + "<BR><BR>");
}

TEST_F(ManyReportTest, AppendsToAnEarlierReportAndJoinsIntoOneDocument) {
  const ListOf first{kP2};
  ASSERT_EQ(report(first, "proc", 0, 1), 1);
  // Read before the second call, since appending has to leave these bytes unchanged at the start
  // of both files.
  const std::string firstMain = main_file();
  const std::string firstCompanion = companion_file();
  EXPECT_EQ(firstCompanion,
            kSourceLines + item_of_block1("PMP-CENTRIF___P-2", "P-2", true) + kS1Report);

  // The second call's block list is B 1, B2: B 1 had its report, and the
  // appendix heading line goes with it; B2 is reported without.
  const ListOf second{kP4, kP3};
  ASSERT_EQ(report(second, "proc", 1, 1), 1);
  // The project line and the closing line of the contents are written again by the second call,
  // the opening lines of the document are not.
  const std::string secondMain = firstMain + kProjectLine + to_item("PMP-CENTRIF___P-4", "P-4") +
                                 to_item("PMP-CENTRIF___P-3", "P-3") + std::string(kPrEndLine);
  // Block B2 and stream S2 have no display names, so their own names are shown.
  const std::string secondCompanion =
      firstCompanion + kSourceLines + item_of_block1("PMP-CENTRIF___P-4", "P-4", false) +
      titles("PMP-CENTRIF___P-3", "P-3", "PMP-CENTRIF   ", "P-3") +
      link_line("proc_B2", "Process Data") +
      heading("proc_B2", "Process Data<BR>Block Name : B2\n") +
      section_table({row("Feed", link_cell("S2", "S2"))}) + "<BR><BR>" + std::string(kHeading) +
      object_table("S2", "STREAM S2", {row("Pressure", "4")});
  EXPECT_EQ(main_file(), secondMain);
  EXPECT_EQ(companion_file(), secondCompanion);
  EXPECT_EQ(end_line_kept(main_path()), kItemsEndLine);

  ASSERT_EQ(repgen::rep_gen_terminate_report(main_path()), 1);
  // The closing line appears once although two calls were made. Both contents lists come before it
  // and both companion parts after it.
  EXPECT_EQ(main_file(), secondMain + std::string(kItemsEndLine) + secondCompanion);
}

// For a path in a missing directory neither file can be opened, and the message is the
// companion's, RG-301; RG-302 is left for a main path that is itself a folder.
TEST_F(ManyReportTest, SaysWhichFileItCannotOpen) {
  std::filesystem::create_directory(path("folder"));
  const struct {
    const char* what;
    std::string reportPath;
    const char* message;
  } cases[] = {
      {"companion file", path("missing/report.htm"), "Unable to open file. RG-301"},
      {"empty path", "", "Unable to open file. RG-301"},
      {"main file", path("folder"), "Unable to open file. RG-302"},
      {"main file that ends in a folder separator", path("folder") + "/",
       "Unable to open file. RG-302"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MessageCapture messages;
    const ListOf items{kP1};
    EXPECT_EQ(repgen::rep_gen_html_report_many("items", items, "proc", "size", c.reportPath, 0, 1,
                                               template_path().c_str(), "Gas Plant", "Base case",
                                               "costs"),
              0);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{c.message});
    // A refused call keeps no closing line for its own path and must not disturb the one kept for
    // another report.
    EXPECT_EQ(end_line_kept(c.reportPath), "<none>");
    EXPECT_EQ(end_line_kept(kEarlierReport), "<earlier end line>");
  }
  // A refused report creates no file: not the companion beside a folder,
  // nor one in the folder's parent.
  EXPECT_EQ(testing_support::files_in(path("")),
            (std::set<std::string>{"BPROJID", "costs", "folder", "report.tpl"}));
  EXPECT_TRUE(std::filesystem::is_empty(path("folder")));
}

// A report path or companion path that names the template would empty it
// (or append to it) before it is read.
TEST_F(ManyReportTest, NeverWritesOverItsOwnTemplate) {
  const std::string templateText = read_file(template_path());
  // This is the companion name of named.htm, so the second case reaches the template through the
  // companion path and the first through the main path.
  const std::string companionTemplate = path("named.ht!");
  testing_support::write_file(companionTemplate, templateText);
  const struct {
    std::string reportPath;
    std::string templatePath;
    const char* message;
  } cases[] = {
      {template_path(), template_path(), "Unable to open file. RG-302"},
      {path("named.htm"), companionTemplate, "Unable to open file. RG-301"},
  };
  // Both modes are tried because replacing and appending would each change the template's text.
  for (int append : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.reportPath + (append ? " appending" : ""));
      MessageCapture messages;
      const ListOf items{kP1};
      EXPECT_EQ(repgen::rep_gen_html_report_many("items", items, "proc", "size", c.reportPath,
                                                 append, 1, c.templatePath.c_str(), "Gas Plant",
                                                 "Base case", "costs"),
                0);
      EXPECT_EQ(messages.messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(read_file(c.templatePath), templateText);
      // In the second case the companion path is the template itself, which has to remain; only in
      // the first can the companion be expected not to exist.
      if (companion_path(c.reportPath) != c.templatePath) {
        EXPECT_FALSE(testing_support::file_exists(companion_path(c.reportPath)));
      }
      EXPECT_FALSE(testing_support::file_exists(path("named.htm")));
    }
  }
}

// Unlike an empty list, which gives a report without entries, a null list returns 0. It does so
// without a message, which sets it apart from a file that cannot be opened.
TEST_F(ManyReportTest, ANullItemListOpensNothing) {
  MessageCapture messages;
  EXPECT_EQ(report(nullptr, "proc", 0, 1), 0);
  EXPECT_FALSE(testing_support::file_exists(main_path()));
  EXPECT_FALSE(testing_support::file_exists(path("report.ht!")));
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
