#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tables/row_plan.h"
#include "template/document_tags.h"

namespace repgen {
namespace {

struct Filled {
  std::string row;
  int valueAsked = 0, unitAsked = 0;
};

// The row as the three searches make it, one after the other.
Filled searched(const std::string& tableRow, const std::string& name, const std::string& value,
                const std::string& unit) {
  Filled f;
  f.row = tableRow;
  auto fill = [&f](std::string_view marker, const std::string& text, int* asked) {
    const std::size_t at = f.row.find(marker);
    if (at == std::string::npos) return;
    if (asked) ++*asked;
    f.row.replace(at, marker.size(), text);
  };
  fill("_PROP_", name, nullptr);
  fill("_VALUE_", value, &f.valueAsked);
  fill("_UNIT_", unit, &f.unitAsked);
  return f;
}

// The row as the plan fills it; as a line (a line feed after it) when
// lineFeed is set.
Filled planned(const RowPlan& plan, const std::string& name, const std::string& value,
               const std::string& unit, bool lineFeed = false) {
  Filled f;
  RowText rows;
  // The row is filled after what the rows already hold.
  rows.append_with([](std::string& out) { out = "before|"; });
  auto valueCell = [&] {
    ++f.valueAsked;
    return std::string_view(value);
  };
  auto unitCell = [&] {
    ++f.unitAsked;
    return std::string_view(unit);
  };
  plan.append_row(rows, RowPlan::Name(name), valueCell, unitCell, lineFeed);
  f.row = rows.text();
  EXPECT_EQ(f.row.substr(0, 7), "before|");
  f.row.erase(0, 7);
  return f;
}

void expect_same(const std::string& tableRow, const std::string& name, const std::string& value,
                 const std::string& unit) {
  const RowPlan plan(tableRow);
  const Filled want = searched(tableRow, name, value, unit);
  for (const bool lineFeed : {false, true}) {
    const Filled got = planned(plan, name, value, unit, lineFeed);
    EXPECT_EQ(got.row, lineFeed ? want.row + "\n" : want.row)
        << "row [" << tableRow << "] name [" << name << "] value [" << value << "] unit ["
        << unit << "]";
    EXPECT_EQ(got.valueAsked, want.valueAsked) << "row [" << tableRow << "] name [" << name << "]";
    EXPECT_EQ(got.unitAsked, want.unitAsked) << "row [" << tableRow << "] name [" << name
                                             << "] value [" << value << "]";
  }
}

TEST(RowPlan, FillsRowsAsTheSearchesDo) {
  const std::string usual = "<TR><TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD></TR>";
  struct Case {
    std::string tableRow, name, value, unit;
  };
  const std::vector<Case> cases = {
      {usual, "Pressure", "12.5", "psig"},
      {usual, "", "", ""},
      {usual, "a_VALUE_b", "1", "u"},        // the name takes the value
      {usual, "a_UNIT_b", "1", "u"},         // the name takes the unit
      {usual, "Flow_rate", "1_UNIT_2", "u"}, // the value takes the unit
      {usual, "Flow_rate", "1", "u_VALUE_"}, // nothing searches the unit
      {"<TD>_UNIT_</TD><TD>_VALUE_</TD><TD>_PROP_</TD>", "x_UNIT_", "v", "u"},
      {"<TD>_UNIT_</TD><TD>_VALUE_</TD><TD>_PROP_</TD>", "n", "v_UNIT_", "u"},
      {"_PROP__VALUE__UNIT_", "n", "v", "u"},  // cells that touch
      {"<TD>_PROP_UE_</TD>_VALUE_", "_VAL", "v", "u"},   // a marker across an edge
      {"<TD>_VAL_PROP_UE_</TD>", "", "v", "u"},          // an empty name completes one
      {"_VALUE_PROP_ _UNIT_", "n", "v", "u"},            // markers that overlap
      {"no markers at all", "n", "v", "u"},
      {"_PROP_", "n_VALUE_", "v", "u"},
      {"<TD>_VALUE_</TD>_VALUE_<TD>_UNIT_</TD>_UNIT_", "n", "v", "u"},
      // Template pieces of up to 32 bytes, of up to 64 and longer, which
      // are copied in their own ways; the last with the line feed.
      {std::string(31, 'a') + "|_PROP_|" + std::string(30, 'b'), "Name", "1", "u"},
      {std::string(31, 'a') + "|_PROP_|" + std::string(31, 'b'), "Name", "1", "u"},
      {"<tr class=\"row\">\n<td class=\"prop\">_PROP_</td><td class=\"value\"><span "
       "class=\"value-links\">_VALUE_</span></td><td class=\"unit\">_UNIT_</td>\n</TR>",
       "Operating pressure", "1310.6", "PSIA"},
      {std::string(64, 'c') + "_PROP_" + std::string(63, 'd') + "_VALUE_" + std::string(65, 'e'),
       std::string(40, 'n'), std::string(17, 'v'), "u"},
      {"_PROP_" + std::string(62, 'f') + "_VALUE_" + std::string(63, 'g'), "n", "", ""},
  };
  for (const Case& c : cases) expect_same(c.tableRow, c.name, c.value, c.unit);
}

// A document tag in any cell goes in inert, whichever cell holds it and
// whether or not the row is written as a line: the row is the one the
// searches make of the cells made inert first.
TEST(RowPlan, MakesDocumentTagsInertInEachCell) {
  const auto inert = [](const std::string& text) {
    std::string out;
    append_inert(out, text);
    return out;
  };
  struct Case {
    std::string name, value, unit;
  };
  const std::vector<Case> cases = {
      {"Pressure", "12.5", "psig"},         {"P<meta>", "12.5", "psig"},
      {"Pressure", "<META http>", "psig"},  {"Pressure", "12.5", "<base>"},
      {"<b>P</b>", "<i>1</i>", "<u>u</u>"}, {"Note", "a <metadata> b <base/>", ""},
      {"A long name <meta> beyond sixteen", "<meta>", "<meta>"},
  };
  for (const std::string& tableRow :
       {std::string("<TR><TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD></TR>"),
        std::string("<TD>_UNIT_</TD><TD>_VALUE_</TD><TD>_PROP_</TD>")}) {
    const RowPlan plan(tableRow);
    for (const Case& c : cases) {
      const std::string want =
          searched(tableRow, inert(c.name), inert(c.value), inert(c.unit)).row;
      EXPECT_EQ(planned(plan, c.name, c.value, c.unit).row, want) << c.name << c.value;
      RowText line;
      plan.append_row(line, RowPlan::Name(c.name), [&] { return std::string_view(c.value); },
                      [&] { return std::string_view(c.unit); }, true);
      EXPECT_EQ(line.text(), want + "\n") << c.name << c.value;
    }
  }
}

// Templates and texts made of marker pieces agree with the searches, whatever
// way the pieces meet.
TEST(RowPlan, AgreesWithTheSearchesOnPiecesOfMarkers) {
  const std::vector<std::string> pieces = {"_PROP_", "_VALUE_", "_UNIT_", "_", "VAL", "UE_",
                                           "UNIT", "<TD>", "x", "_PR", "OP_", "E", "T_", ""};
  std::mt19937 random(7);
  auto text_of = [&](int most) {
    std::string text;
    const int count = static_cast<int>(random() % static_cast<unsigned>(most + 1));
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    return text;
  };
  for (int i = 0; i < 20000; ++i) expect_same(text_of(6), text_of(3), text_of(3), text_of(2));
}

// Rows written one after another into one text, each in whatever way its
// plan and cells take (joined, searched, with inert tags), follow one
// another exactly, also where the text grows past its room.
TEST(RowPlan, RowsFollowOneAnotherInOneText) {
  const auto inert = [](const std::string& text) {
    std::string out;
    append_inert(out, text);
    return out;
  };
  const std::vector<std::string> tableRows = {
      "<TR><TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD></TR>",
      "<tr class=\"row\">\n<td class=\"prop\">_PROP_</td><td class=\"value\">_VALUE_</td>"
      "<td class=\"unit\">_UNIT_</td>\n</tr>",
      "<TD>_UNIT_</TD><TD>_VALUE_</TD><TD>_PROP_</TD>",
      std::string(70, 'w') + "_PROP_" + "_VALUE_" + std::string(3, 'x') + "_UNIT_",
      "_PROP__VALUE__UNIT_",
  };
  const std::vector<std::string> texts = {"",         "n",        "12.5",      "PSIA",
                                          "a_UNIT_b", "a_VALUE_", "<b>x</b>",  "<meta>",
                                          std::string(40, 'v'),   std::string(3000, 'l')};
  std::mt19937 random(11);
  RowText rows;
  std::string want;
  for (int i = 0; i < 3000; ++i) {
    const std::string& tableRow = tableRows[random() % tableRows.size()];
    const std::string& name = texts[random() % texts.size()];
    const std::string& value = texts[random() % texts.size()];
    const std::string& unit = texts[random() % texts.size()];
    const bool lineFeed = random() % 2 == 0;
    const RowPlan plan(tableRow);
    plan.append_row(rows, RowPlan::Name(name), [&] { return std::string_view(value); },
                    [&] { return std::string_view(unit); }, lineFeed);
    want += searched(tableRow, inert(name), inert(value), inert(unit)).row;
    if (lineFeed) want += '\n';
    if (i == 1500) {
      ASSERT_EQ(rows.text(), want);
      rows.clear();
      want.clear();
    }
  }
  EXPECT_EQ(rows.text(), want);
}

}  // namespace
}  // namespace repgen
