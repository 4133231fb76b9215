// Item lists as hosts hand them over: null and empty entries, and names far
// past the 255 characters that item and display names were once given.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"

namespace {

// An item's link line in the table of contents, and its title lines.
std::string toc_line(const std::string& anchor, const std::string& shown) {
  return "<TOC HREF=" + anchor + "_Gas_Plant>" + shown + "</TOC>\n";
}
std::string title_lines(const std::string& anchor, const std::string& shown,
                        const std::string& code, const std::string& name) {
  return "<ITEM ID=" + anchor + "_Gas_Plant>" + shown + "</ITEM>\n\n<CODE>" + code +
         "</CODE>\n\n<NAME>" + name + "</NAME>\n\n";
}

TEST(ItemList, NullAndEmptyEntriesAndNamesPastTheirCapacity) {
  const std::string code = "EQP PUMP      ";
  const std::string anchorCode = "EQP_PUMP______";
  const std::string rest255(241, 'n');  // with the code: 255 characters
  const std::string rest600(586, 'm');  // with the code: 600 characters
  const std::string name255 = code + rest255;
  const std::string name256 = name255 + "X";
  const std::string name600 = code + rest600;
  const std::string display = code + "Pump " + std::string(300, 'd');
  hardening::ReportRun run(R"({"stores": {"proj": {
      ")" + name255 + R"(": {"attributes": {"Display Name": ")" + display + R"("}},
      ")" + name256 + R"(": {"attributes": {}},
      ")" + name600 + R"(": {"attributes": {"Display Name": ""}}}}})");

  // The host list keeps a null text as an empty one.
  const std::string joined =
      run.report({nullptr, "", "EQP", name255.c_str(), name256.c_str(), name600.c_str()});

  const std::string shown255 = "Pump " + std::string(300, 'd');
  EXPECT_EQ(joined,
            "<! TAV MANY FILE>\n<HTML>\n<PROJECT>_PR_START_ Gas Plant Base case</PROJECT>\n\n" +
                toc_line("", "") + toc_line("", "") + toc_line("EQP", "") +
                toc_line(anchorCode + rest255, shown255) +
                toc_line(anchorCode + rest255 + "X", rest255 + "X") +
                toc_line(anchorCode + rest600, rest600) +
                "<END>_PR_END_</END>\n<ITEMS>_IT_END_</ITEMS>\n"
                "<BR><BR><HR><BR><BR><SOURCE>GAS PLANT</SOURCE>\n\n<SCENARIO>BASE CASE</SCENARIO>\n\n" +
                title_lines("", "", "", "") + "<BR><BR>" + title_lines("", "", "", "") + "<BR><BR>" +
                title_lines("EQP", "", "EQP", "") + "<BR><BR>" +
                title_lines(anchorCode + rest255, shown255, code, rest255) + "<BR><BR>" +
                title_lines(anchorCode + rest255 + "X", rest255 + "X", code, rest255 + "X") +
                "<BR><BR>" + title_lines(anchorCode + rest600, rest600, code, rest600) + "<BR><BR>");
}

}  // namespace
