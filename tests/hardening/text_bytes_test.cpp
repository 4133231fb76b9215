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

  const std::string heading = "<HTML>\x80\xff\x01\0\x1b\n"s;
  const std::string anchor = "EQP_PUMP______P-1_caf\xc3\xa9_Gas_Plant";
  const std::string shown = "P-1 caf\xc3\xa9 \x01\x1b[31m\x7f";
  EXPECT_EQ(joined,
            "<! TAV ONE FILE>\n" + heading +
                "<PROJECT>_PR_START_ Gas Plant Base case</PROJECT>\n\n"
                "<TOC HREF=" + anchor + ">" + shown + "</TOC>\n"
                "<END>_PR_END_</END>\n<ITEMS>_IT_END_</ITEMS>\n"
                "<BR><BR><HR><BR><BR><SOURCE>GAS PLANT</SOURCE>\n\n<SCENARIO>BASE CASE</SCENARIO>\n\n"
                "<ITEM ID=" + anchor + ">" + shown + "</ITEM>\n\n"
                "<CODE>EQP PUMP      </CODE>\n\n<NAME>P-1 caf\xc3\xa9</NAME>\n\n"
                "_PREL_START_\x92\0\xa0\n"s
                "<LINK HREF=proc_B-\xc3\xbf_Gas_Plant>Process Data</LINK>\n"
                "<LINK HREF=DesignData_" + anchor + ">Design Data</LINK>\n"
                "<OBJECT ID=proc_B-\xc3\xbf_Gas_Plant>Process Data<BR>Block Name : B-\xc3\xbf\n</OBJECT>\n"
                "\n<TABLE>\n<TR><TH>Parameter</TH></TR>\n\n"
                "<TR >\n<TD>Debit|1\xc2\xb0|m\xc2\xb3/h</TD></TR>\n\n"
                "<TR >\n<TD>\xc3\x89tat\tdu\x01" "four|\xc3\xa9|</TD></TR>\n\n"
                "</TABLE>\n\n"
                "<WARNINGS>_WARN_START_\n\n<W>_WARN_BODY_ Warning=<script>\x07<BR>x </W>\n\n"
                "</WARNINGS>_WARN_END_\n\n"
                "<OBJECT ID=DesignData_" + anchor + ">Design Data</OBJECT>\n"
                "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n"
                "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Parameter</B></TD> \t<TD "
                "ALIGN=LEFT VALIGN=MIDDLE><B>Value</B></TD> \t<TD ALIGN=LEFT "
                "VALIGN=MIDDLE><B>Units</B></TD> \t</TR>\n\n"
                "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>P\xe9\x01</B></TD> \t<TD "
                "ALIGN=LEFT VALIGN=MIDDLE>\xff\0v</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>u\x7f</TD> "
                "\t</TR>\n\n</TBODY></TABLE>\n\n"s
                "<BR>\n<BR><BR>" + heading);
}

}  // namespace
