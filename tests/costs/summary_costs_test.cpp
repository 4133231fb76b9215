/*
 * Checks how CSummaryCosts turns a text of lines into cost categories, rounded subtotals and a
 * total, and those into an HTML table. The usual path is render(): load a project, Parse the text
 * into a fresh object, write the table, then compare it with the one cost_table() builds from the
 * expected rows. The project has to be loaded before Parse, because the currency symbol comes from
 * its store. Later tests look past the HTML at the parsed fields, at the entries the object owns
 * and at the replaceable table texts.
 */
#include "costs/summary_costs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using repgen::CSummaryCosts;

// The symbol is found by store, object and attribute name, so all three must match for "$" to
// reach the header and the total.
const char* kWithDollar =
    R"({"stores": {"STD": {"Standard Basis Input File": {"attributes": {"Currency Symbol": "$"}}}}})";
const char* kNoCurrency = R"({"stores": {"STD": {"Standard Basis Input File": {"attributes": {}}}}})";

// The two line feeds at the end are not part of the table text itself; the writer adds them, here
// and after the header row.
const std::string kHead = "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n";
const std::string kHeaderDollar =
    "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Item</B></TD> \t<TD ALIGN=LEFT "
    "VALIGN=MIDDLE><B>Material($)</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manpower($)</B></TD> "
    "\t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manhours</B></TD> \t</TR>\n\n";
const std::string kHeaderPlain =
    "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Item</B></TD> \t<TD ALIGN=LEFT "
    "VALIGN=MIDDLE><B>Material</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manpower</B></TD> "
    "\t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manhours</B></TD> \t</TR>\n\n";

// Cells are texts, not numbers, since the table shows each value as it was written. As a subtotal,
// the name stays empty because cost_table() writes that label itself.
struct Row {
  std::string name, material, manpower, manhours;
};

// The table as it must come out, written out piece by piece.
std::string cost_table(const std::string& header, const std::vector<Row>& rows,
                       const Row& subtotal, const std::string& totalValue) {
  std::string t = kHead + header;
  for (const Row& r : rows)
    t += "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>" + r.name +
         "</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>" + r.material +
         "</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>" + r.manpower +
         "</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>" + r.manhours + "</TD> \t</TR>\n";
  // The leading line feed leaves a blank line between the last row and the subtotal, and it is
  // expected even when there are no rows.
  t += "\n<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Subtotal</B></TD> \t<TD ALIGN=LEFT "
       "VALIGN=MIDDLE><B>" +
       subtotal.material + "</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>" + subtotal.manpower +
       "</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>" + subtotal.manhours +
       "</B></TD> \t</TR>\n</TBODY></TABLE>\n<BR><B>Total material and manpower cost=" +
       totalValue + "</B><BR>\n";
  return t;
}

// A fresh object for each call matters: a second Parse on the same object would add to the
// categories of the first.
std::string render(const char* project, const char* text) {
  testing_support::load_project(project);
  CSummaryCosts costs;
  costs.Parse(text);
  return costs.WriteHtmlTable();
}

// Eight categories of three lines each, then the total. The materials add up to 2160.5, which is
// written as 2160 because a half goes to the even neighbour.
TEST(SummaryCosts, CompleteTextWithDollar) {
  const char* text =
      "1000\n500\n20\n"
      "200.5\n100\n4\n"
      "300\n0\n2.5\n"
      "400\n150\n6\n"
      "50\n25\n1\n"
      "60\n30\n1.5\n"
      "70\n35\n2\n"
      "80\n40\n3\n"
      "2500";
  EXPECT_EQ(render(kWithDollar, text),
            cost_table(kHeaderDollar,
                       {{"Equipment&Setting", "1000", "500", "20"},
                        {"Piping", "200.5", "100", "4"},
                        {"Civil", "300", "0", "2.5"},
                        {"Structural Steel", "400", "150", "6"},
                        {"Instrumentation", "50", "25", "1"},
                        {"Electrical", "60", "30", "1.5"},
                        {"Insulation", "70", "35", "2"},
                        {"Paint", "80", "40", "3"}},
                       {"", "2160", "880", "40"}, "$ 2500"));
}

TEST(SummaryCosts, Texts) {
  // 24 lines fill the eight named categories exactly, so the next line that ends in a line feed
  // starts a ninth.
  std::string lines24;
  for (int i = 0; i < 24; ++i) lines24 += "0\n";
  // 3 + 18 + 1 = 22 lines: seven full categories, then the 7 as the material of the eighth, Paint.
  std::string lines22 = "1\n2\n3\n";
  for (int i = 0; i < 18; ++i) lines22 += "0\n";
  lines22 += "7\n";
  const std::vector<Row> zeroRows = {
      {"Equipment&Setting", "0", "0", "0"}, {"Piping", "0", "0", "0"},
      {"Civil", "0", "0", "0"},             {"Structural Steel", "0", "0", "0"},
      {"Instrumentation", "0", "0", "0"},   {"Electrical", "0", "0", "0"},
      {"Insulation", "0", "0", "0"},        {"Paint", "0", "0", "0"}};
  // The ninth category has no name, and the two values the text never gives stay empty rather than
  // "0".
  std::vector<Row> rows25 = zeroRows;
  rows25.push_back({"", "9.6", "", ""});

  struct Case {
    const char* name;
    const char* project;
    std::string text;
    std::string header;
    std::vector<Row> rows;
    Row subtotal;
    std::string totalValue;
  };
  // The last piece, after the final line feed, is the total, even when it is empty or the only
  // piece. Sums are rounded once, at the end: 1.4 + 2.3 = 3.7 gives 4, where rounding each value
  // first would give 3. The blank between currency and total is written even without a currency,
  // hence " 6", and " 9" comes out as "$  9".
  const std::vector<Case> cases = {
      {"subtotals rounded, values shown as written", kWithDollar,
       "1.4\n0.5\n0\n2.3\n0.2\n0\n0\n0\n0\n12.5",
       kHeaderDollar,
       {{"Equipment&Setting", "1.4", "0.5", "0"}, {"Piping", "2.3", "0.2", "0"}, {"Civil", "0", "0", "0"}},
       {"", "4", "1", "0"},
       "$ 12.5"},
      {"text ending with a line feed", kWithDollar, "5\n6\n7\n", kHeaderDollar,
       {{"Equipment&Setting", "5", "6", "7"}}, {"", "5", "6", "7"}, "$ "},
      {"25 lines open a ninth category", kWithDollar, lines24 + "9.6\n100", kHeaderDollar, rows25,
       {"", "10", "0", "0"}, "$ 100"},
      {"22 lines leave Paint without manpower and man-hours", kWithDollar, lines22 + "T",
       kHeaderDollar,
       {{"Equipment&Setting", "1", "2", "3"}, {"Piping", "0", "0", "0"}, {"Civil", "0", "0", "0"},
        {"Structural Steel", "0", "0", "0"}, {"Instrumentation", "0", "0", "0"},
        {"Electrical", "0", "0", "0"}, {"Insulation", "0", "0", "0"}, {"Paint", "7", "", ""}},
       {"", "8", "2", "3"}, "$ T"},
      {"carriage return stays in the cell and the number still counts", kWithDollar,
       "1200\r\n3\r\n-1.5\r\nall\r", kHeaderDollar,
       {{"Equipment&Setting", "1200\r", "3\r", "-1.5\r"}}, {"", "1200", "3", "-2"}, "$ all\r"},
      {"blanks kept, non-numbers count as 0", kWithDollar, " 5\nabc\n\n 9", kHeaderDollar,
       {{"Equipment&Setting", " 5", "abc", ""}}, {"", "5", "0", "0"}, "$  9"},
      {"no currency", kNoCurrency, "1\n2\n3\n6", kHeaderPlain,
       {{"Equipment&Setting", "1", "2", "3"}}, {"", "1", "2", "3"}, " 6"},
      {"no store STD", R"({"stores": {}})", "1\n2\n3\n6", kHeaderPlain,
       {{"Equipment&Setting", "1", "2", "3"}}, {"", "1", "2", "3"}, " 6"},
      {"no line feed at all", kWithDollar, "1234.5", kHeaderDollar, {}, {"", "0", "0", "0"},
       "$ 1234.5"},
      {"values holding marker words stay as written", kWithDollar,
       "_MANPOWER_\n_MATERIAL_\n_ITEM_\n_VALUE_", kHeaderDollar,
       {{"Equipment&Setting", "_MANPOWER_", "_MATERIAL_", "_ITEM_"}}, {"", "0", "0", "0"},
       "$ _VALUE_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(render(c.project, c.text.c_str()), cost_table(c.header, c.rows, c.subtotal, c.totalValue));
  }
}

TEST(SummaryCosts, ManyLinesAreNeverCut) {
  std::string text;
  std::vector<Row> rows;
  for (int i = 0; i < 300; ++i) {
    text += "1\n2\n3\n";
    rows.push_back({"", "1", "2", "3"});
  }
  const char* names[] = {"Equipment&Setting", "Piping",     "Civil",      "Structural Steel",
                         "Instrumentation",   "Electrical", "Insulation", "Paint"};
  // Only the first eight categories have names; the other 292 rows keep the empty one.
  for (int i = 0; i < 8; ++i) rows[i].name = names[i];
  text += "end";
  std::string table = render(kWithDollar, text.c_str());
  EXPECT_GT(table.size(), 7680u);
  EXPECT_EQ(table, cost_table(kHeaderDollar, rows, {"", "300", "600", "900"}, "$ end"));
}

TEST(SummaryCosts, NullOrEmptyTextChangesNothing) {
  testing_support::load_project(kWithDollar);
  // The cast gives both list elements the same type, without which the loop's list would not
  // compile. The currency stays empty too, although the loaded project has one.
  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    CSummaryCosts costs;
    costs.Parse(text);
    EXPECT_TRUE(costs.categories.empty());
    EXPECT_EQ(costs.currency, "");
    EXPECT_EQ(costs.total, "");
  }
}

TEST(SummaryCosts, ParseFillsTheModel) {
  testing_support::load_project(kWithDollar);
  CSummaryCosts costs;
  costs.Parse("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n25\n26\nT");
  // Stops the test here on a wrong count, since categories[8] below would otherwise be out of
  // range.
  ASSERT_EQ(costs.categories.size(), 9u);
  const CSummaryCosts::IndexName& ninth = *costs.categories[8];
  EXPECT_EQ(ninth.index, 9);
  EXPECT_EQ(ninth.name, "");
  EXPECT_EQ(ninth.material, "25");
  EXPECT_EQ(ninth.manpower, "26");
  EXPECT_EQ(ninth.manhours, "");
  EXPECT_EQ(costs.categories[3]->index, 4);
  EXPECT_EQ(costs.categories[3]->name, "Structural Steel");
  EXPECT_EQ(costs.currency, "$");
  EXPECT_EQ(costs.total, "T");
  // Material is 1 + 4 + ... + 25 = 117 over nine entries; man-hours add up only eight, 3 + 6 + ...
  // + 24 = 108, as the ninth has none.
  EXPECT_EQ(costs.subtotal.material, "117");
  EXPECT_EQ(costs.subtotal.manpower, "126");
  EXPECT_EQ(costs.subtotal.manhours, "108");
}

TEST(SummaryCosts, EntriesOfEveryOriginAreKeptAndFreedOnce) {
  // Entries beyond the first eight, those of a second Parse and one put in
  // from outside live beside the ones made together; the sanitizer build
  // sees each freed exactly once.
  testing_support::load_project(kWithDollar);
  CSummaryCosts costs;
  costs.Parse("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n25\nT");
  // Appends two entries whose index starts again at 1; the second, "d", is incomplete.
  costs.Parse("a\nb\nc\nd\nU");
  // The object takes ownership of this entry, so the test must not delete it.
  costs.categories.push_back(new CSummaryCosts::IndexName{12, "outside", "x", "y", "z"});
  std::vector<std::string> seen;
  for (const CSummaryCosts::IndexName* entry : costs.categories)
    seen.push_back(std::to_string(entry->index) + ":" + entry->material);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1", "2:4", "3:7", "4:10", "5:13", "6:16", "7:19",
                                            "8:22", "9:25", "1:a", "2:d", "12:x"}));
}

TEST(SummaryCosts, TableTextsCanBeReadAndReplaced) {
  testing_support::load_project(kWithDollar);
  CSummaryCosts costs;
  // The getters are given no length, so this must hold the longest text read below with its
  // terminator.
  char buffer[512];
  costs.GetTotalLine(buffer);
  EXPECT_STREQ(buffer, "<B>Total material and manpower cost=_VALUE_</B><BR>");
  costs.GetTableEnd(buffer);
  EXPECT_STREQ(buffer, "</TBODY></TABLE>");
  costs.GetTableHead(nullptr);  // no buffer, nothing copied

  costs.SetTableHead("<T>");
  // Markers and header words may repeat and come in any order; each occurrence has to be filled
  // in.
  costs.SetHeaderRow("<H>Material|Manpower|Material</H>");
  costs.SetItemRow("<R>_ITEM_:_MANHOURS_:_MATERIAL_</R>");
  costs.SetSubtotalRow("<S>_MATERIAL_ _MANPOWER_ _MANHOURS_ _MATERIAL_</S>");
  costs.SetTableEnd("</T>");
  costs.SetTotalLine("=_VALUE_");
  costs.GetItemRow(buffer);
  EXPECT_STREQ(buffer, "<R>_ITEM_:_MANHOURS_:_MATERIAL_</R>");
  costs.Parse("1\n2\n3\nX");
  EXPECT_EQ(costs.WriteHtmlTable(),
            "<T>\n\n<H>Material($)|Manpower($)|Material($)</H>\n\n"
            "<R>Equipment&Setting:3:1</R>\n\n<S>1 2 3 1</S>\n</T>\n<BR>=$ X\n");

  // Brings back the built-in texts and clears the currency that Parse had read, so the header is
  // the plain one again.
  costs.SetTableStrings();
  EXPECT_EQ(costs.currency, "");
  costs.GetHeaderRow(buffer);
  // Drops the two line feeds, which belong to the written table and not to the stored row.
  EXPECT_EQ(std::string(buffer), kHeaderPlain.substr(0, kHeaderPlain.size() - 2));
  costs.GetSubtotalRow(buffer);
  EXPECT_STREQ(buffer,
               "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Subtotal</B></TD> \t<TD "
               "ALIGN=LEFT VALIGN=MIDDLE><B>_MATERIAL_</B></TD> \t<TD ALIGN=LEFT "
               "VALIGN=MIDDLE><B>_MANPOWER_</B></TD> \t<TD ALIGN=LEFT "
               "VALIGN=MIDDLE><B>_MANHOURS_</B></TD> \t</TR>");
}

}  // namespace
