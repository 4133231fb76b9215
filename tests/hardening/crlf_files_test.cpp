// Files written with CR LF line ends: the template, the costs report file
// and the design data file. Their lines keep the carriage return wherever a
// line is copied as it stands; the design data table trims it with the
// other white space.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"

namespace {

// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb". The input must have
// bare line feeds: a line already ending in CR LF would come out with two carriage returns.
std::string with_crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Compares the whole joined report as one text, so a carriage return lost or added in any line
// fails the test.
TEST(CrLfFiles, LinesKeepTheirCarriageReturns) {
  // The summary costs hold three line feeds, which make one category of three lines; the text
  // after the last feed, "about 1200\r", is the total.
  hardening::ReportRun run(R"({"stores": {
      "proj": {"EQP PUMP      P-1": {"attributes": {"ITEM COSTS REPORT FILE": "p1.htm",
          "__ov__REFERENCE_NUMBER": "7", "SUMMARY COSTS": "1200\r\n2\r\n3\r\nabout 1200\r"}}}}})");
  run.put("template.html", with_crlf(hardening::kTemplate));
  // The marker lines also end in a carriage return and still have to be recognised. The
  // _PREL_START_ line is copied with its excerpt, while _PREL_END_, both _TAV_ markers and the
  // line right after _TAV_START_ stay out of the report.
  run.put("costs/p1.htm", "<P>_PREL_START_</P>\r\n<P>prel</P>\r\n<P>_PREL_END_</P>\r\n"
                          "<P>_TAV_START_</P>\r\n<P>skipped</P>\r\n<P>detail</P>\r\n<P>_TAV_END_</P>\r\n");
  // Both rows end in 7, the item's reference number, followed by a carriage return, and both must
  // reach the table. "  1.5\r" is shown as "1.5" and " M\r" as "M"; the second row has "title" in
  // the unit's place and its unit cell stays empty.
  run.put("BPROJID", "10|||Head|  1.5\r|| M\r|||||||7\r\n10|||Title|x||title|||||||7\r\n");
  const std::string joined = run.report({"EQP PUMP      P-1"});

  const std::string cell = "<TD ALIGN=LEFT VALIGN=MIDDLE>";
  // Copied lines end in CR LF, while markup the report writes itself ends in a bare line feed. The
  // category cells keep "1200\r" as given, but the subtotal shows 1200 without it.
  EXPECT_EQ(joined,
            "<! TAV ONE FILE>\n<HTML>\r\n<PROJECT>_PR_START_ Gas Plant Base case</PROJECT>\r\n\n"
            "<TOC HREF=EQP_PUMP______P-1_Gas_Plant>P-1</TOC>\r\n"
            "<END>_PR_END_</END>\r\n<ITEMS>_IT_END_</ITEMS>\r\n"
            "<BR><BR><HR><BR><BR><SOURCE>GAS PLANT</SOURCE>\r\n\n<SCENARIO>BASE CASE</SCENARIO>\r\n\n"
            "<ITEM ID=EQP_PUMP______P-1_Gas_Plant>P-1</ITEM>\r\n\n"
            "<CODE>EQP PUMP      </CODE>\r\n\n<NAME>P-1</NAME>\r\n\n"
            "<P>_PREL_START_</P>\r\n<P>prel</P>\r\n"
            "<LINK HREF=DesignData_EQP_PUMP______P-1_Gas_Plant>Design Data</LINK>\r\n"
            "<LINK HREF=SummaryCosts_EQP_PUMP______P-1_Gas_Plant>Summary Costs</LINK>\r\n"
            "<OBJECT ID=DesignData_EQP_PUMP______P-1_Gas_Plant>Design Data</OBJECT>\r\n"
            "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n"
            "<TR BGCOLOR=\"#80FFFF\"> \t" + cell + "<B>Parameter</B></TD> \t" + cell +
                "<B>Value</B></TD> \t" + cell + "<B>Units</B></TD> \t</TR>\n\n"
            "<TR ALIGN=CENTER> \t" + cell + "<B>Head</B></TD> \t" + cell + "1.5</TD> \t" + cell +
                "M</TD> \t</TR>\n"
            "<TR ALIGN=CENTER> \t" + cell + "<B>Title</B></TD> \t" + cell + "x</TD> \t" + cell +
                "</TD> \t</TR>\n\n"
            "</TBODY></TABLE>\n\n"
            "<OBJECT ID=SummaryCosts_EQP_PUMP______P-1_Gas_Plant>Summary Costs</OBJECT>\r\n"
            "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n"
            "<TR BGCOLOR=\"#80FFFF\"> \t" + cell + "<B>Item</B></TD> \t" + cell +
                "<B>Material</B></TD> \t" + cell + "<B>Manpower</B></TD> \t" + cell +
                "<B>Manhours</B></TD> \t</TR>\n\n"
            "<TR ALIGN=CENTER> \t" + cell + "<B>Equipment&Setting</B></TD> \t" + cell +
                "1200\r</TD> \t" + cell + "2\r</TD> \t" + cell + "3\r</TD> \t</TR>\n\n"
            "<TR ALIGN=CENTER> \t" + cell + "<B>Subtotal</B></TD> \t" + cell + "<B>1200</B></TD> \t" +
                cell + "<B>2</B></TD> \t" + cell + "<B>3</B></TD> \t</TR>\n"
            "</TBODY></TABLE>\n<BR><B>Total material and manpower cost= about 1200\r</B><BR>\n\n"
            "<BR>\n<P>detail</P>\r\n<BR><BR>");
}

}  // namespace
