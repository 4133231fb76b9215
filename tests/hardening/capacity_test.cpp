// Names, values and lines at and just past the capacities the reports were
// designed with. Where the format cuts a text, the cut falls exactly there;
// everywhere else the text comes through whole.
#include <gtest/gtest.h>

#include <string>

#include "repgen/repgen.h"
#include "report_run.h"
#include "support/test_platform.h"

namespace {

TEST(Capacity, SingleObjectReport) {
  const std::string v6143(6143, 'w');
  const std::string v255 = std::string(254, 'c') + "C";
  const std::string unit255 = std::string(254, 'u') + "U";
  const std::string name256(256, 'a');
  hardening::ReportRun run(R"({"stores": {"process": {
      "B-1": {"attributes": {"Feed": "S-LONG"}},
      "S-LONG": {"attributes": {"ITEM MODEL": "stream", "WARNING": ")" + v6143 + R"(",
          "Cell 254": ")" + std::string(254, 'b') + R"(", "Cell 255": ")" + v255 + R"(",
          "Unit 255": ["1", ")" + unit255 + R"("], ")" + name256 + R"(": "x"}}}},
      "display_names": {"S-LONG": ")" + std::string(300, 's') + R"("}})");
  ASSERT_EQ(wrap_rep_gen_report_object_htm("block.htm", "process", "B-1", "template.html", 1), 1);

  // The label is cut to 255 characters, a value to 6142, the value cell of
  // an ordinary row to 254 and a unit to 254; an attribute name is wrapped
  // whole, however long.
  const std::string label = ("stream " + std::string(300, 's')).substr(0, 255);
  const std::string a48(48, 'a');
  const std::string wrapped = "A" + a48.substr(1) + "\n  " + a48 + "\n  " + a48 + "\n  " + a48 +
                              "\n  " + a48 + "\n  " + std::string(16, 'a');
  auto row = [](const std::string& name, const std::string& value, const std::string& unit) {
    return "<TR >\n<TD>" + name + "|" + value + "|" + unit + "</TD></TR>\n\n";
  };
  EXPECT_EQ(run.file("block.htm"),
            "<HTML>\n<APPENDIX>!_APPENDIX_HEADER_\n\n<OBJECT ID=S-LONG>" + label + "</OBJECT>\n\n"
            "<TABLE>\n<TR><TH>Parameter</TH></TR>\n\n" +
                row("Item model", "stream", "") + row(wrapped, "x", "") +
                row("Cell 254", std::string(254, 'b'), "") + row("Cell 255", v255.substr(0, 254), "") +
                row("Unit 255", "1", unit255.substr(0, 254)) +
                "</TABLE>\n\n<WARNINGS>_WARN_START_\n\n<W>_WARN_BODY_ Warning=" + v6143.substr(0, 6142) +
                " </W>\n\n</WARNINGS>_WARN_END_\n\n</HTML>\n\n");
}

TEST(Capacity, TemplateLinesAndPaths) {
  hardening::ReportRun run(R"({"stores": {"proj": {"EQP PUMP      P-1": {"attributes": {}}}}})");
  testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
  const std::string date = "2023-11-14 22:13:20";
  // A line with its date put in of 255 characters, line feed included, is
  // written whole; one of 256 loses its last character, the line feed.
  const std::string toItem = "<TOC HREF=_DEST_ITEM_>" + std::string(560, 't') + "_TO_ITEM_</TOC>\n";
  const std::string itemsEnd = "<ITEMS>_IT_END_" + std::string(600, 'e') + "</ITEMS>\n";
  run.put("template.html", std::string(1100, 'h') + "\n" + std::string(229, 'p') + "_DATE_" +
                               std::string(6, 'q') + "\n" + std::string(229, 'p') + "_DATE_" +
                               std::string(7, 'q') + "\n" + toItem + itemsEnd +
                               "<PROJECT>_PR_START_</PROJECT>\n<END>_PR_END_</END>\n");
  // A main path of more than 511 characters.
  const std::string folder = std::string(200, 'd') + "/" + std::string(200, 'd') + "/" + std::string(200, 'd');
  run.put(folder + "/.keep", "");
  const std::string joined =
      run.report({"EQP PUMP      P-1"}, "template.html", run.path(folder + "/report.htm"));
  testing_support::unset_env("SOURCE_DATE_EPOCH");

  EXPECT_EQ(joined, "<! TAV ONE FILE>\n" + std::string(1100, 'h') + "\n" + std::string(229, 'p') + date +
                        std::string(6, 'q') + "\n\n" + std::string(229, 'p') + date +
                        std::string(7, 'q') + "\n<PROJECT>_PR_START_</PROJECT>\n\n" +
                        "<TOC HREF=EQP_PUMP______P-1_Gas_Plant>" + std::string(560, 't') + "P-1</TOC>\n" +
                        "<END>_PR_END_</END>\n" + itemsEnd + "<BR><BR><HR><BR><BR>\n\n\n\n\n<BR><BR>");
}

}  // namespace
