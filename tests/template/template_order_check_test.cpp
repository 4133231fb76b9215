/*
 * Checks template_order_warnings, which takes a line trace and warns where storing lines and
 * writing them later spoils the page: repeated markers, lines taken out of an open element, kept
 * markers that show as text, elements left open and message bodies without their start or end.
 * Each case is compared warning by warning in line, text, kind and column. The last test wants no
 * warnings for the default template.
 */
#include "template/template_order_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "template/traced_template.h"

namespace repgen {
namespace {

// It gives no warning by itself, so a case that appends it expects just what its own lines cause.
const std::string kTable =
    "<TABLE>\n"
    "<TR><TH>Parameter</TH></TR>\n"
    "<TR class=\"row\">\n"
    "<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD>\n"
    "</TR>\n"
    "</TABLE>\n";

// The expected warnings are complete TemplateWarning values, since kind and column are checked
// here besides line and text.
struct Case {
  const char* name;
  std::string text;
  std::vector<TemplateWarning> expected;  // line, text, kind, column
};

class TemplateOrderCases : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateOrderCases, WarnsWhereTheWrittenOrderUndoesTheTemplate) {
  const std::vector<TemplateWarning> found = template_order_warnings(trace_of(GetParam().text));
  // This has to stop the test: the loop reads both lists by the same index and could run past the
  // end of the expected one if the sizes differed. The message prints all that was found.
  ASSERT_EQ(found.size(), GetParam().expected.size()) << ::testing::PrintToString(as_pairs(found));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const TemplateWarning& want = GetParam().expected[i];
    EXPECT_EQ(found[i].line, want.line) << i;
    EXPECT_EQ(found[i].text, want.text) << i;
    EXPECT_EQ(found[i].kind, want.kind) << i;
    // Columns count from 1 and point at the word meant. In "_RELOAD_ _RELOAD_" the first word
    // takes 8 characters and the blank one, so the second starts at column 10. A column of 0 goes
    // with a warning about a whole line or element.
    EXPECT_EQ(found[i].column, want.column) << i;
  }
}

// The cases put this tail behind a std::string, because two character pointers cannot be joined
// with a plus sign.
const char* const kTwice =
    " is on the line twice: only the first is filled in, the second is written as it stands; "
    "give each its own line";

// The warning for a stored line names the innermost element open before it: in the title case the
// title, not the head around it. Tags inside comments and scripts do not count, so the span in the
// comment and the div in the script give nothing. An open html, body or p before the table gives
// no warning, but main does, although it is closed after the table. In the first case the lists
// are opened by lines that are stored themselves, so nothing is torn out of them.
INSTANTIATE_TEST_SUITE_P(
    Order, TemplateOrderCases,
    ::testing::Values(
        Case{"ATemplateInTheWrittenOrder",
             "<html><head><title>Report</title></head><body>\n<p>_DATE_</p>\n"
             "<nav><ol><!-- _PR_START_ -->\n<li><a href=\"#_DEST_ITEM_\">_TO_ITEM_</a></li>\n"
             "</ol></nav><!-- _PR_END_ -->\n<h2 id=\"_AT_ITEM_\">_DISPLAY_NAME_</h2>\n"
             "<ul><!-- _WARN_START_ -->\n<li>_PROP_ _VALUE_</li><!-- _WARN_BODY_ -->\n"
             "</ul><!-- _WARN_END_ -->\n" + kTable + "</body></html>\n",
             {}},
        Case{"AMarkerTwiceOnALineThatFillsTheFirst",
             "<h2 id=\"_AT_ITEM_\">_DISPLAY_NAME_ <a href=\"#_AT_ITEM_\">link</a></h2>\n"
             "<p>_DATE_, printed _DATE_</p>\n_RELOAD_ _RELOAD_\n" + kTable,
             {{1, std::string("\"_AT_ITEM_\"") + kTwice, "marker-twice", 45},
              {2, std::string("\"_DATE_\"") + kTwice, "marker-twice", 20},
              {3, std::string("\"_RELOAD_\"") + kTwice, "marker-twice", 10}}},
        Case{"AStoredLineInsideTheHead",
             "<html><head>\n<title>_SOURCE_ costs</title>\n</head><body>\n" + kTable,
             {{2, "the line is stored in SourceLine and written later, in the report's body: it "
                  "leaves the <head> that line 1 opens, which the heading writes without it",
               "marker-in-element", 0}}},
        Case{"AStoredLineInsideATitleOverLines",
             "<html><head><title>\nCosts of _SCENARIO_\n</title></head><body>\n" + kTable,
             {{2, "the line is stored in ScenarioLine and written later, in the report's body: "
                  "it leaves the <title> that line 1 opens, which the heading writes without it",
               "marker-in-element", 0}}},
        Case{"AStoredLineInsideADiv",
             "<body><div class=\"box\"><!-- a comment <span> -->\n<p>_ITEM_CODE_</p>\n</div>\n" +
                 kTable,
             {{2, "the line is stored in ItemCodeLine and written later, in the report's body: "
                  "it leaves the <div> that line 1 opens, which the heading writes without it",
               "marker-in-element", 0}}},
        Case{"AKeptMarkerOutsideAComment",
             "<nav><ol>_PR_START_\n</ol></nav><!-- _PR_END_ -->\n<p>_IT_END_ <!-- x --></p>\n" +
                 kTable,
             {{1, "\"_PR_START_\" stays in the report as it stands, where it shows as text: put "
                  "it inside an HTML comment (<!-- _PR_START_ -->)",
               "marker-outside-comment", 10},
              {3, "\"_IT_END_\" stays in the report as it stands, where it shows as text: put it "
                  "inside an HTML comment (<!-- _IT_END_ -->)",
               "marker-outside-comment", 4}}},
        Case{"AnElementTheHeadingLeavesOpen",
             "<html><body>\n<main class=\"report\">\n<script>if (a < b) document.write('<div>');"
             "</script>\n<p>paragraphs may stay open\n" + kTable + "</main></body></html>\n",
             {{2, "<main> is not closed before the table (line 5): the heading is written again "
                  "before the tables of each process block, and each copy opens it again inside "
                  "the one before",
               "unclosed-element", 0}}},
        Case{"AMessageBodyWithoutItsStartOrEnd",
             "<li>_PROP_ _VALUE_</li><!-- _WARN_BODY_ -->\n<!-- _ERROR_START_ -->\n"
             "<li>_PROP_</li><!-- _ERROR_BODY_ -->\n" + kTable,
             {{1, "there is no \"_WARN_START_\" line: the messages of \"_WARN_BODY_\" are written "
                  "without their start",
               "message-line-missing", 0},
              {1, "there is no \"_WARN_END_\" line: the messages of \"_WARN_BODY_\" are written "
                  "without their end",
               "message-line-missing", 0},
              {3, "there is no \"_ERROR_END_\" line: the messages of \"_ERROR_BODY_\" are written "
                  "without their end",
               "message-line-missing", 0}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TemplateOrder, TheDefaultTemplateHasNoWarnings) {
  const std::filesystem::path source =
      std::filesystem::path(REPGEN_TEST_DATA).parent_path().parent_path();
  // Pairs are enough for an empty list, and a failure then prints the line and text of each
  // warning.
  EXPECT_EQ(as_pairs(template_order_warnings(trace_of_file((source / "templates" / "report.html").string()))),
            Warnings{});
}

}  // namespace
}  // namespace repgen
