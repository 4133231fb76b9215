// A multi-item report made as a host makes one, through the C interface, in
// a folder of its own: the template, the project and the side files are
// written there first, and the report comes back joined into one file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"

namespace hardening {

// Every slot the report drivers fill, each line short and marked, so that a
// whole report stays readable in a test. No date and no version text.
inline constexpr std::string_view kTemplate =
    "<HTML>\n"
    "<TOC HREF=_DEST_ITEM_>_TO_ITEM_</TOC>\n"
    "<ITEM ID=_AT_ITEM_>_DISPLAY_NAME_</ITEM>\n"
    "<CODE>_ITEM_CODE_</CODE>\n"
    "<NAME>_ITEM_NAME_</NAME>\n"
    "<PROJECT>_PR_START_ _PROJNAME_ _SCENARIONAME_</PROJECT>\n"
    "<END>_PR_END_</END>\n"
    "<ITEMS>_IT_END_</ITEMS>\n"
    "<LINK HREF=_TARGET_TABLE_>_PROCSIZ_</LINK>\n"
    "<OBJECT ID=_OBJ_NAME_>_OBJ_DISP_NAME_</OBJECT>\n"
    "<SOURCE>_SOURCE_</SOURCE>\n"
    "<SCENARIO>_SCENARIO_</SCENARIO>\n"
    "<A HREF=_DEST_>_VALUE_</A>_TABLE_VALUE_LINK_\n"
    "<WARNINGS>_WARN_START_\n"
    "<W>_WARN_BODY_ _PROP_=_VALUE_</W>\n"
    "</WARNINGS>_WARN_END_\n"
    "<APPENDIX>!_APPENDIX_HEADER_\n"
    "<TABLE>\n"
    "<TR><TH>Parameter</TH></TR>\n"
    "<TR >\n"
    "<TD>_PROP_|_VALUE_|_UNIT_</TD></TR>\n"
    "</TABLE>\n"
    "</HTML>\n";

// The joined report of one item with kTemplate, which has every part of an
// item once: its parts as the report is expected to write them.
struct OneItemReport {
  std::string heading;     // the template's lines before its first slot line, as written
  std::string project;     // the project line's "_PROJNAME_ _SCENARIONAME_"
  std::string source;      // the source and scenario lines' texts
  std::string scenario;
  std::string anchor;      // the item's anchor
  std::string shown;       // its display name after the code
  std::string name;        // its name after the code
  std::string excerpt;     // the costs report's preliminary section
  std::string block;       // the process block's name
  std::string blockAnchor; // its anchor
  std::string rows;        // the rows of the process data table
  std::string warnings;    // the text of the warnings section's body
  std::string designRow;   // the cells of the one design data row: parameter, value, units
  std::string designValue;
  std::string designUnits;
  std::string after;       // what follows the item's sections: the block reports
};
std::string one_item_report(const OneItemReport& parts);

class ReportRun {
public:
  // Works in a new temporary folder with the template above in
  // "template.html" and the project given; the project must load.
  explicit ReportRun(std::string_view projectJson);
  ~ReportRun();
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  // Writes a file into the folder (folders on its path are made).
  void put(const std::string& name, std::string_view content);
  std::string file(const std::string& name) const;
  std::string path(const std::string& name) const { return dir_.file(name); }

  // rep_gen_html_report_many over the items of "proj" with the process store
  // "process", the sizing store "size", links on, the costs folder "costs",
  // then rep_gen_terminate_report: the joined main file. A null item is
  // appended as the host list stores it. Fails the test when either step
  // does not return 1.
  // The project and scenario names the report is given.
  std::string projectName = "Gas Plant";
  std::string scenarioName = "Base case";

  std::string report(const std::vector<const char*>& items,
                     std::string_view templatePath = "template.html",
                     const std::string& reportPath = "report.htm");

private:
  testing_support::TempDir dir_;
  testing_support::ChangeDir cwd_;
};

}  // namespace hardening
