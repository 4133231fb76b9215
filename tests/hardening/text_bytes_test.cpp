// Texts with bytes above 127 and control characters in the store, and zero
// bytes too in the template and the side files: every one reaches the
// report as it stands (the reports write texts as HTML without escaping
// them). The files are read as bytes, so a zero byte in them is one
// character more; a project file may hold none in its texts (\u0000), as
// the store hands them on as zero-terminated texts.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"

namespace {

using namespace std::string_literals;

TEST(TextBytes, ComeThroughUnchanged) {
  hardening::ReportRun run(R"({"stores": {
      "proj": {"EQP PUMP      P-1 caf\u00e9": {"attributes": {
          "Display Name": "EQP PUMP      P-1 caf\u00e9 \u0001\u001b[31m\u007f", "Type": "B-\u00ff",
          "ITEM COSTS REPORT FILE": "p1.htm", "__ov__REFERENCE_NUMBER": "7"}}},
      "process": {"B-\u00ff": {"attributes": {
          "\u00c9tat\tdu\u0001four": "\u00e9", "Debit": ["1\u00b0", "m\u00b3/h"],
          "WARNING": "<script>\u0007\nx"}}}}})");
  run.put("template.html",
          "<HTML>\x80\xff\x01\0\x1b\n"s + std::string(hardening::kTemplate.substr(7)));
  run.put("costs/p1.htm", "_PREL_START_\x92\0\xa0\n_PREL_END_\n"s);
  run.put("BPROJID", "10|||P\xe9\x01|\xff\0v||u\x7f|||||||7\n"s);
  const std::string joined = run.report({"EQP PUMP      P-1 caf\xc3\xa9"});

  const std::string anchor = "EQP_PUMP______P-1_caf\xc3\xa9_Gas_Plant";
  const std::string shown = "P-1 caf\xc3\xa9 \x01\x1b[31m\x7f";
  EXPECT_EQ(joined, hardening::one_item_report({
                        .heading = "<HTML>\x80\xff\x01\0\x1b\n"s,
                        .project = "Gas Plant Base case",
                        .source = "GAS PLANT",
                        .scenario = "BASE CASE",
                        .anchor = anchor,
                        .shown = shown,
                        .name = "P-1 caf\xc3\xa9",
                        .excerpt = "_PREL_START_\x92\0\xa0\n"s,
                        .block = "B-\xc3\xbf",
                        .blockAnchor = "proc_B-\xc3\xbf_Gas_Plant",
                        .rows = "<TR >\n<TD>Debit|1\xc2\xb0|m\xc2\xb3/h</TD></TR>\n\n"
                                "<TR >\n<TD>\xc3\x89tat\tdu\x01" "four|\xc3\xa9|</TD></TR>\n\n",
                        .warnings = "Warning=<script>\x07<BR>x ",
                        .designRow = "P\xe9\x01",
                        .designValue = "\xff\0v"s,
                        .designUnits = "u\x7f",
                        .after = "",
                    }));
}

}  // namespace
