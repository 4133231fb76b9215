/*
 * Checks template_warnings, which reads the line trace of a parsed template and reports markers,
 * table pieces and links that will not end up where the template seems to put them. A text or a
 * file goes through a trace, then template_warnings, then as_pairs, and the whole result is
 * compared with the expected line numbers and messages. Two tests want no warnings, one for a text
 * cut correctly and one for the default template; the parameterized suite wants exact messages.
 * Many texts are built around kTable, so their line numbers depend on where it stands.
 */
#include "template/template_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "template/traced_template.h"

namespace repgen {
namespace {

// The pairs hold the line number and the text of a warning; its kind and column are not compared
// in this file.
Warnings warnings_of_file(const std::string& path) { return as_pairs(template_warnings(trace_of_file(path))); }

Warnings warnings_of(const std::string& text) { return as_pairs(template_warnings(trace_of(text))); }

// A table cut as the parser expects it: head rows, row prototype, end.
const std::string kTable =
    "<TABLE>\n"
    "<TR><TH>Parameter</TH></TR>\n"
    "<TR class=\"row\">\n"
    "<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD>\n"
    "</TR>\n"
    "</TABLE>\n";

// Guards against warnings given too eagerly: the lines are close to some that do warn in the cases
// below, but hold their words in the order the parser needs.
TEST(TemplateCheck, ATemplateCutAsMeantHasNoWarnings) {
  // In the link line the marker word stands before _DEST_, so the first _VALUE_ found after _DEST_
  // is the link text. With the marker word last, the _VALUE_ inside _TABLE_VALUE_LINK_ could be
  // found instead, as the case LinkTextInsideTheMarkerWord shows.
  EXPECT_EQ(warnings_of("<html><body>\n"
                        "<p>_DATE_</p>\n"
                        "<h3 id=\"_OBJ_NAME_\">_OBJ_DISP_NAME_</h3>\n"
                        "<!-- _TABLE_VALUE_LINK_ --><a href=\"#_DEST_\">_VALUE_</a>\n" +
                        kTable + "</body></html>\n"),
            Warnings{});
}

TEST(TemplateCheck, TheDefaultTemplateHasNoWarnings) {
  // Two steps up from the test data folder give the folder that holds templates, so /a/tests/data
  // leads to /a. With a slash at the end of REPGEN_TEST_DATA the first parent_path would take off
  // just the slash, and the result would be /a/tests.
  const std::filesystem::path source = std::filesystem::path(REPGEN_TEST_DATA).parent_path().parent_path();
  // The template itself is read here, so an edit of report.html can fail this test with no change
  // in the code.
  EXPECT_EQ(warnings_of_file((source / "templates" / "report.html").string()), Warnings{});
}

// One text and the complete list of warnings it gives. The name becomes part of the test's name,
// so it must differ from the others in the suite and hold nothing but letters, digits and
// underscores.
struct Case {
  const char* name;
  std::string text;
  Warnings expected;
};

class TemplateCheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateCheckCases, WarnsWithLineNumbers) {
  // The whole list is compared, so a warning too many fails as much as a missing one, and a change
  // of wording in the checker has to be made here too.
  EXPECT_EQ(warnings_of(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Surprises, TemplateCheckCases,
    ::testing::Values(
        Case{"MarkerWordsAfterTheTable",
             kTable + "<p>_DATE_ and _TO_ITEM_</p>\n",
             {{7, "\"_DATE_\" after the table is not a marker; the line is part of the trailer "
                  "and written as it stands"},
              {7, "\"_TO_ITEM_\" after the table is not a marker; the line is part of the "
                  "trailer and written as it stands"}}},
        Case{"MarkerWordInsideTheTable",
             "<TABLE>\n<TR><TH>_OBJ_NAME_</TH></TR>\n<TR >\n_PROP_ _VALUE_ _UNIT_</TR>\n"
             "<!-- _WARN_END_ -->\n</TABLE>\n",
             {{2, "\"_OBJ_NAME_\" in the table is not a marker; the line is part of TableHead"},
              {5, "\"_WARN_END_\" in the table is not a marker; the line is part of TableEnd"}}},
        Case{"TableTagInSmallLetters",
             "<table class=\"x\">\n" + kTable,
             {{1, "\"<table\" does not start the table (only \"<TABLE\" in capitals does); the "
                  "line stays in the heading"}}},
        Case{"MarkerLostToAnEarlierOne",
             "<li>_DATE_ <a href=\"#_DEST_ITEM_\">_TO_ITEM_</a></li>\n"
             "<p>_ITEMS_LIST_ _ITEM_NAME_</p>\n"
             "<h2 id=\"_AT_ITEM_\">_DISPLAY_NAME_ _ITEM_CODE_</h2>\n"
             "<TABLE id=\"_OBJ_NAME_\">\n" + kTable.substr(8),
             {{1, "\"_TO_ITEM_\" is lost: \"_DATE_\" comes first in the marker order, and the "
                  "line is written with the date in place"},
              {2, "\"_ITEM_NAME_\" is lost: \"_ITEMS_LIST_\" comes first in the marker order, "
                  "and the line is written as it stands"},
              {3, "\"_ITEM_CODE_\" is lost: \"_DISPLAY_NAME_\" comes first in the marker order, "
                  "and the line is stored in DisplayNameLine"},
              {4, "\"_OBJ_NAME_\" is lost: \"<TABLE\" comes first in the marker order, and the "
                  "table starts on this line"}}},
        Case{"SlotFilledTwice",
             "<h3>_OBJ_NAME_</h3>\n<h4>_OBJ_NAME_</h4>\n<h5>_OBJ_NAME_</h5>\n" + kTable,
             {{2, "ObjNameLine is filled again: this line replaces line 1"},
              {3, "ObjNameLine is filled again: this line replaces line 2"}}},
        Case{"RowPrototypeWithoutItsMarkers",
             "<TABLE>\n<TR><TH>P</TH></TR>\n<TR class=\"row\">\n<TD>_VALUE_</TD>\n</TR>\n"
             "</TABLE>\n",
             {{3, "the row prototype has no \"_PROP_\": no row shows its parameter name"},
              {3, "the row prototype has no \"_UNIT_\": no row shows its unit and no column "
                  "profile gets its stage units"}}},
        Case{"LinkLineWithoutDestination",
             "<a href=\"#x\">_VALUE_</a><!-- _TABLE_VALUE_LINK_ -->\n" + kTable,
             {{1, "the link line has no \"_DEST_\": values are shown without links"}}},
        Case{"LinkTextInsideTheMarkerWord",
             "_VALUE_ <a href=\"#_DEST_\">x</a> _TABLE_VALUE_LINK_\n" + kTable,
             {{1, "the first \"_VALUE_\" after \"_DEST_\" in the link line is the one inside "
                  "\"_TABLE_VALUE_LINK_\": each link's text goes there; put the marker word "
                  "before \"_DEST_\""}}},
        Case{"LinkLineWithNoValueAtAll",
             "<!-- _TABLE_VALUE_LINK_ --><a href=\"#_DEST_\">x</a>\n" + kTable,
             {{1, "the link line has no \"_VALUE_\" after \"_DEST_\": values are shown without "
                  "links"}}},
        Case{"RowEndsOnTheTableAndRowStartLines",
             "<TABLE><TR><TH>P</TH></TR>\n<TR><TH>Q</TH></TR>\n<TR ><TD>_PROP_ _VALUE_ "
             "_UNIT_</TD></TR>\n<!-- -->\n</TR>\n</TABLE>\n",
             {{1, "\"</TR>\" on the \"<TABLE\" line is not seen: the heading rows run on to line 2"},
              {3, "\"</TR>\" on the \"<TR \" line is not seen: the row prototype runs on to line "
                  "5"}}},
        Case{"TableEndsInItsHeadingRows",
             "<TABLE>\n<TR><TH>P</TH>\n",
             {{1, "the table ends early: no line after the \"<TABLE\" line holds \"</TR>\", so "
                  "TableHead takes the rest of the file (to line 2) and there is no row "
                  "prototype"}}},
        Case{"TableWithoutRowPrototype",
             "<TABLE>\n<TR><TH>P</TH></TR>\n<TR><TD>x</TD></TR>\n</TABLE>\n",
             {{1, "the table ends early: no line after the heading rows holds \"<TR \" (with the "
                  "blank), so TableHead takes the rest of the file (to line 4) and there is no "
                  "row prototype"}}},
        Case{"RowPrototypeThatNeverEnds",
             "<TABLE>\n<TR><TH>P</TH></TR>\n<TR ><TD>_PROP_ _VALUE_ _UNIT_</TD></TR>\n"
             "</TABLE>\n",
             {{3, "\"</TR>\" on the \"<TR \" line is not seen: the row prototype runs on to the "
                  "end of the file"},
              {3, "the table ends early: no line after the \"<TR \" line holds \"</TR>\", so "
                  "TableRow takes the rest of the file (to line 4)"}}},
        Case{"TableWithoutItsEnd",
             "<TABLE>\n<TR><TH>P</TH></TR>\n<TR >\n_PROP_ _VALUE_ _UNIT_\n</TR>\n</body>\n",
             {{3, "the table ends early: no line after the row prototype holds \"</TABLE>\", so "
                  "TableEnd takes the rest of the file (to line 6)"}}},
        Case{"MarkerSlips",
             "<p>_PRP_ <!-- _ITEM_NAM_ --> costs_FOR_ITME_ _DEST__VALUE_ MAX_VALUE __x__</p>\n"
             "<!-- _APPENDIX_HEADER_ --> <!-- !_APPENDIX_HEADER_ -->\n"
             "<p>_TABLE_VALUE_LNK_ _FOO_BAR_BAZ_</p>\n<!-- _RELAOD_ -->\n" + kTable,
             {{1, "\"_PRP_\" is not a marker word (did you mean \"_PROP_\"?); it is written as it "
                  "stands"},
              {1, "\"_ITEM_NAM_\" is not a marker word (did you mean \"_ITEM_NAME_\"?); it is "
                  "written as it stands"},
              {1, "\"_FOR_ITME_\" is not a marker word (did you mean \"_FOR_ITEM_\"?); it is "
                  "written as it stands"},
              {2, "\"_APPENDIX_HEADER_\" is not a marker word (did you mean "
                  "\"!_APPENDIX_HEADER_\"?); it is written as it stands"},
              {3, "\"_TABLE_VALUE_LNK_\" is not a marker word (did you mean "
                  "\"_TABLE_VALUE_LINK_\"?); it is written as it stands"},
              {4, "\"_RELAOD_\" is not a marker word (did you mean \"_RELOAD_\"?); it is written "
                  "as it stands"}}},
        Case{"NoTableAtAll",
             "<html>\n<p>_DATE_</p>\n</html>\n",
             {{0, "the template has no line holding \"<TABLE\": no object gets a table head, "
                  "row or end"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace repgen
