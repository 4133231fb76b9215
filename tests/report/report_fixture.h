// What the report tests share: a small template that uses every slot the
// report drivers fill, the pieces of report text that template gives, and a
// fixture that starts every test with a fresh done-object list in a
// temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "project/project.h"
#include "report/report_state.h"
#include "support/test_support.h"

namespace report_test {

// No date and no version text, so that every report is the same each run.
inline constexpr std::string_view kTemplate =
    "<HTML>\n"
    "<H1 ID=\"_OBJ_NAME_\">_OBJ_DISP_NAME_</H1>\n"
    "<P>!_APPENDIX_HEADER_</P>\n"
    "<LI><A HREF=\"#_DEST_ITEM_\">_TO_ITEM_</A>\n"
    "<H2 ID=\"_AT_ITEM_\">_DISPLAY_NAME_</H2>\n"
    "<P>_PR_START_ _PROJNAME_ / _SCENARIONAME_</P>\n"
    "<P>_PR_END_</P>\n"
    "<!-- _IT_END_ -->\n"
    "<B>_ITEM_CODE_</B>\n"
    "<I>_ITEM_NAME_</I>\n"
    "<A HREF=\"#_TARGET_TABLE_\">_PROCSIZ_</A>\n"
    "<H3>_SOURCE_</H3>\n"
    "<H4>_SCENARIO_</H4>\n"
    "<A HREF=\"#_DEST_\">_VALUE_</A>_TABLE_VALUE_LINK_\n"
    "<P>_WARN_START_</P>\n"
    "<LI>_WARN_BODY_ _PROP_: _VALUE_\n"
    "<P>_WARN_END_</P>\n"
    "<TABLE>\n"
    "<TR><TH>Parameter</TH></TR>\n"
    "<TR >\n"
    "<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD></TR>\n"
    "</TABLE>\n"
    "</HTML>\n";

// The template's heading as a report writes it, and its slots as written
// with the line feed the drivers add.
inline constexpr std::string_view kHeading = "<HTML>\n";
inline constexpr std::string_view kAppendixLine = "<P>!_APPENDIX_HEADER_</P>\n\n";
inline constexpr std::string_view kTrailerLine = "</HTML>\n\n";
inline constexpr std::string_view kItemsEndLine = "<!-- _IT_END_ -->\n";
inline constexpr std::string_view kPrEndLine = "<P>_PR_END_</P>\n";

inline std::string row(std::string_view name, std::string_view value, std::string_view unit = "") {
  return "<TR >\n<TD>" + std::string(name) + "</TD><TD>" + std::string(value) + "</TD><TD>" +
         std::string(unit) + "</TD></TR>\n\n";
}

// A value cell that links to an object.
inline std::string link_cell(std::string_view object, std::string_view shown) {
  return "<A HREF=\"#" + std::string(object) + "\">" + std::string(shown) +
         "</A>_TABLE_VALUE_LINK_\n";
}

inline std::string table_body(const std::vector<std::string>& rows) {
  std::string text = "<TABLE>\n<TR><TH>Parameter</TH></TR>\n\n";
  for (const auto& r : rows) text += r;
  return text + "</TABLE>\n\n";
}

// An object's table under its own heading.
inline std::string object_table(std::string_view object, std::string_view label,
                                const std::vector<std::string>& rows) {
  return "<H1 ID=\"" + std::string(object) + "\">" + std::string(label) + "</H1>\n\n" +
         table_body(rows);
}

// A process-data or sizing-data table: the section heading stands before it.
inline std::string section_table(const std::vector<std::string>& rows) {
  return "\n" + table_body(rows);
}

// A main file whose items-end line an earlier report kept: no report of
// another file changes it.
inline constexpr std::string_view kEarlierReport = "earlier.htm";

// The items-end line kept for the main file at path, "<none>" when none is.
inline std::string end_line_kept(std::string_view path) {
  const std::string* line = repgen::kept_items_end_line(path);
  return line ? *line : "<none>";
}

class ReportTest : public ::testing::Test {
protected:
  ReportTest() : cwd_(dir_.path()) {}

  void SetUp() override {
    repgen::tav_gDone_obj_list_create();
    repgen::keep_items_end_line(kEarlierReport, "<earlier end line>");
    testing_support::write_file(path("report.tpl"), kTemplate);
  }
  void TearDown() override { host::reset_host(); }

  std::string path(std::string_view name) const { return dir_.file(name); }
  std::string template_path() const { return path("report.tpl"); }

  testing_support::TempDir dir_;
  testing_support::ChangeDir cwd_;
};

}  // namespace report_test
