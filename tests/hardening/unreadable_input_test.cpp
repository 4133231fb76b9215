// Inputs that cannot be read and outputs that cannot be opened: a template,
// a costs report file or a design data file that is missing or a folder
// leaves its part of the report out; an output that cannot be opened is
// named in a message, and the files already there stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "repgen/repgen.h"
#include "report_run.h"

namespace {

using testing_support::MessageCapture;

constexpr std::string_view kProject = R"({"stores": {
    "proj": {"EQP PUMP      P-1": {"attributes": {"ITEM COSTS REPORT FILE": "p1.htm",
        "__ov__REFERENCE_NUMBER": "7", "Type": "B-1"}}},
    "process": {"B-1": {"attributes": {"Flow": "12"}}}}})";

TEST(UnreadableInput, ATemplateThatCannotBeReadGivesEmptySlots) {
  for (const char* templatePath : {"missing.html", "folder", ""}) {
    SCOPED_TRACE(templatePath);
    hardening::ReportRun run(kProject);
    run.put("folder/.keep", "");
    MessageCapture messages;
    // Every template line is empty: only the texts of the report itself,
    // and the line feeds that follow filled lines, remain: in the companion
    // part, after the separator, those of the source, scenario and three
    // title lines, and of the process-data table's heading, table head,
    // one row and table end.
    EXPECT_EQ(run.report({"EQP PUMP      P-1"}, templatePath),
              "<! TAV ONE FILE>\n\n<BR><BR><HR><BR><BR>\n\n\n\n\n\n\n\n\n<BR><BR>");
    ASSERT_EQ(wrap_rep_gen_report_object_htm("block.htm", "process", "B-1", templatePath, 1), 1);
    EXPECT_EQ(run.file("block.htm"), "");
    EXPECT_TRUE(messages.messages().empty());
  }
}

TEST(UnreadableInput, SideFilesThatCannotBeReadLeaveTheirSectionsOut) {
  hardening::ReportRun run(kProject);
  run.put("costs/p1.htm/.keep", "");
  run.put("BPROJID/.keep", "");
  EXPECT_EQ(run.report({"EQP PUMP      P-1"}),
            "<! TAV ONE FILE>\n<HTML>\n<PROJECT>_PR_START_ Gas Plant Base case</PROJECT>\n\n"
            "<TOC HREF=EQP_PUMP______P-1_Gas_Plant>P-1</TOC>\n"
            "<END>_PR_END_</END>\n<ITEMS>_IT_END_</ITEMS>\n"
            "<BR><BR><HR><BR><BR><SOURCE>GAS PLANT</SOURCE>\n\n<SCENARIO>BASE CASE</SCENARIO>\n\n"
            "<ITEM ID=EQP_PUMP______P-1_Gas_Plant>P-1</ITEM>\n\n<CODE>EQP PUMP      </CODE>\n\n"
            "<NAME>P-1</NAME>\n\n"
            "<LINK HREF=proc_B-1_Gas_Plant>Process Data</LINK>\n"
            "<OBJECT ID=proc_B-1_Gas_Plant>Process Data<BR>Block Name : B-1\n</OBJECT>\n"
            "\n<TABLE>\n<TR><TH>Parameter</TH></TR>\n\n<TR >\n<TD>Flow|12|</TD></TR>\n\n</TABLE>\n\n"
            "<BR><BR><HTML>\n");
}

TEST(UnreadableInput, OutputsThatCannotBeOpenedChangeNothing) {
  repgen_list* items = list2_create();
  list2_append_to_end(items, "EQP PUMP      P-1", 0);
  auto report = [&](int append) {
    return rep_gen_html_report_many("proj", items, "process", "size", "report.htm", append, 1,
                                    "template.html", "Gas Plant", "Base case", "costs");
  };
  struct Case {
    const char* what;
    const char* folder;  // made where one of the two files should go
    int append;
    const char* message;
  } cases[] = {
      {"the companion file", "report.ht!", 0, "Unable to open file. RG-301"},
      {"the companion file, appending", "report.ht!", 1, "Unable to open file. RG-301"},
      {"the main file, appending", "report.htm", 1, "Unable to open file. RG-302"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hardening::ReportRun run(kProject);
    const std::string other = std::string(c.folder) == "report.htm" ? "report.ht!" : "report.htm";
    run.put(std::string(c.folder) + "/.keep", "");
    run.put(other, "earlier report\n");
    MessageCapture messages;
    EXPECT_EQ(report(c.append), 0);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(run.file(other), "earlier report\n");
  }
  list2_delete(items);
}

}  // namespace
