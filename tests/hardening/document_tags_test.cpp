// Store and project texts that hold tags acting on the whole document (a
// meta refresh, a base): wherever such a text reaches the report, the "<" of
// those tags is written "&lt;" and every other byte as it stands, while the
// template's own tags stay.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"

namespace {

using namespace std::string_literals;

TEST(DocumentTags, EveryOutsideTextOfAReportHasThemMadeInert) {
  hardening::ReportRun run(R"({"stores": {
      "proj": {"EQP PUMP      P-1<meta>": {"attributes": {
          "Display Name": "EQP PUMP      P-1 <B>pump</B><meta http-equiv=\"refresh\" content=\"0;url=file:///etc/passwd\">",
          "Type": "B-1", "ITEM COSTS REPORT FILE": "p1.htm", "__ov__REFERENCE_NUMBER": "7"}}},
      "process": {
        "B-1": {"attributes": {"<base target=x>Duty": ["5<META/>", "kW<Base"], "Feed": "S-1",
                               "WARNING": "hot<meta>\n<BR>", "Remark": ["<metadata> <basefont>", "<B>u</B>"]}},
        "S-1": {"attributes": {"T": "<meta\thttp-equiv=refresh>"}}}},
    "display_names": {"S-1": "feed <meta name=x>"},
    "registry": {"program_name": "Est<meta charset=x>", "version": "1", "build": "2"}})");
  run.put("template.html", "<HTML><meta charset=\"utf-8\"> _VERSION_\n" +
                               std::string(hardening::kTemplate.substr(7)));
  run.put("costs/p1.htm", "_PREL_START_ <meta http-equiv=refresh content=0>\n_PREL_END_\n");
  run.put("BPROJID", "10|||<base href=x>|<meta>||u|||||||7\n");
  run.projectName = "Gas <meta>";
  run.scenarioName = "Base<base>";
  const std::string joined = run.report({"EQP PUMP      P-1<meta>"});

  const std::string heading = "<HTML><meta charset=\"utf-8\"> Est&lt;meta charset=x> 1(Build 2)\n\n";
  EXPECT_EQ(joined,
            hardening::one_item_report({
                .heading = heading,
                .project = "Gas &lt;meta> Base&lt;base>",
                .source = "GAS &lt;META>",
                .scenario = "BASE&lt;BASE>",
                .anchor = "EQP_PUMP______P-1&lt;meta>_Gas_&lt;meta>",
                .shown = "P-1 <B>pump</B>&lt;meta http-equiv=\"refresh\" content=\"0;url=file:///etc/passwd\">",
                .name = "P-1&lt;meta>",
                .excerpt = "_PREL_START_ &lt;meta http-equiv=refresh content=0>\n",
                .block = "B-1",
                .blockAnchor = "proc_B-1_Gas_&lt;meta>",
                .rows = "<TR >\n<TD>Feed|<A HREF=S-1>feed &lt;meta name=x></A>_TABLE_VALUE_LINK_\n|</TD></TR>\n\n"
                        "<TR >\n<TD>&lt;base target=x>duty|5&lt;META/>|kW&lt;Base</TD></TR>\n\n"
                        "<TR >\n<TD>Remark|<metadata> <basefont>|<B>u</B></TD></TR>\n\n",
                .warnings = "Warning=hot&lt;meta><BR><BR> ",
                .designRow = "&lt;base href=x>",
                .designValue = "&lt;meta>",
                .designUnits = "u",
                .after = "<APPENDIX>!_APPENDIX_HEADER_\n\n<OBJECT ID=S-1>S-1</OBJECT>\n\n"
                         "<TABLE>\n<TR><TH>Parameter</TH></TR>\n\n"
                         "<TR >\n<TD>T|&lt;meta\thttp-equiv=refresh>|</TD></TR>\n\n</TABLE>\n\n",
            }));
}

}  // namespace
