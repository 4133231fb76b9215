// Paths with letters outside ASCII, given as a host gives them: 8-bit texts,
// on Windows in the ANSI code page. The template, the costs report file and
// both reports lie in a folder so named, and each is found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "repgen/repgen.h"
#include "report_run.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;
using testing_support::host_path;
using testing_support::read_file;
using testing_support::write_file;

// Runs both kinds of report with every path inside the one folder: first the item report, written
// and then terminated, then a single object's report.
TEST(NonAsciiPaths, TheReportsAndTheFilesTheyReadAreFound) {
  testing_support::TempDir dir;
  const fs::path folder = dir.path() / fs::path(u8"Schätzung Côte");
  // An empty host path means the letters cannot be given as an 8-bit text, so the test is skipped
  // before it creates any file.
  if (host_path(folder).empty()) GTEST_SKIP() << "the ANSI code page has no such letters";
  fs::create_directories(folder / "costs");
  write_file(folder / "template.html", hardening::kTemplate);
  write_file(folder / "costs" / "p1.htm", "_PREL_START_ excerpt\n_PREL_END_\n");
  // The item's Type names B-1 in the process store, which brings that block's Process Data section
  // into the report. The costs file name is given without a folder; the folder goes in as the last
  // argument of the report call.
  testing_support::load_project(R"({"stores": {
      "proj": {"EQP PUMP      P-1": {"attributes": {"ITEM COSTS REPORT FILE": "p1.htm", "Type": "B-1"}}},
      "process": {"B-1": {"attributes": {"Flow": "12"}}}}})");
  // Kept in named strings because later calls use the same paths again.
  const std::string templatePath = host_path(folder / "template.html");
  const std::string mainPath = host_path(folder / "report.htm");

  // The list of done objects is created before the first report and deleted only after the last
  // one, so both reports run while it exists.
  tav_gDone_obj_list_create();
  repgen_list* items = list2_create();
  list2_append_to_end(items, "EQP PUMP      P-1", 0);
  // The temporary made for the costs folder lives until the end of this full expression, so its
  // c_str() holds for the whole call.
  EXPECT_EQ(rep_gen_html_report_many("proj", items, "process", "size", mainPath.c_str(), 0, 0,
                                     templatePath.c_str(), "Gas Plant", "Base case",
                                     host_path(folder / "costs").c_str()),
            1);
  list2_delete(items);
  // Must get the same main path as the report call, and has to run before the report is read back.
  EXPECT_EQ(rep_gen_terminate_report(mainPath.c_str()), 1);
  EXPECT_EQ(read_file(folder / "report.htm"),
            "<! TAV ONE FILE>\n<HTML>\n<PROJECT>_PR_START_ Gas Plant Base case</PROJECT>\n\n"
            "<TOC HREF=EQP_PUMP______P-1_Gas_Plant>P-1</TOC>\n"
            "<END>_PR_END_</END>\n<ITEMS>_IT_END_</ITEMS>\n"
            "<BR><BR><HR><BR><BR><SOURCE>GAS PLANT</SOURCE>\n\n<SCENARIO>BASE CASE</SCENARIO>\n\n"
            "<ITEM ID=EQP_PUMP______P-1_Gas_Plant>P-1</ITEM>\n\n<CODE>EQP PUMP      </CODE>\n\n"
            "<NAME>P-1</NAME>\n\n_PREL_START_ excerpt\n"
            "<LINK HREF=proc_B-1_Gas_Plant>Process Data</LINK>\n"
            "<OBJECT ID=proc_B-1_Gas_Plant>Process Data<BR>Block Name : B-1\n</OBJECT>\n"
            "\n<TABLE>\n<TR><TH>Parameter</TH></TR>\n\n<TR >\n<TD>Flow|12|</TD></TR>\n\n</TABLE>\n\n"
            "<BR>\n<BR><BR>");
  // This name is the main path with its last character replaced by "!"; no such file may be left
  // in the folder after the report is terminated.
  EXPECT_FALSE(fs::exists(folder / "report.ht!"));

  EXPECT_EQ(wrap_rep_gen_report_object_htm(host_path(folder / "block.htm").c_str(), "process",
                                           "B-1", templatePath.c_str(), 1),
            1);
  // The template's heading; the block names no other object.
  EXPECT_EQ(read_file(folder / "block.htm"), "<HTML>\n");
  tav_gDone_obj_list_delete();
}

}  // namespace
