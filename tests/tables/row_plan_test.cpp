#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tables/row_plan.h"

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

Filled planned(const RowPlan& plan, const std::string& name, const std::string& value,
               const std::string& unit) {
  Filled f;
  f.row = "before|";  // the row is filled after what the rows already hold
  plan.append_row(
      f.row, name,
      [&] {
        ++f.valueAsked;
        return std::string_view(value);
      },
      [&] {
        ++f.unitAsked;
        return std::string_view(unit);
      });
  EXPECT_EQ(f.row.substr(0, 7), "before|");
  f.row.erase(0, 7);
  return f;
}

void expect_same(const std::string& tableRow, const std::string& name, const std::string& value,
                 const std::string& unit) {
  const RowPlan plan(tableRow);
  const Filled want = searched(tableRow, name, value, unit);
  const Filled got = planned(plan, name, value, unit);
  EXPECT_EQ(got.row, want.row) << "row [" << tableRow << "] name [" << name << "] value ["
                               << value << "] unit [" << unit << "]";
  EXPECT_EQ(got.valueAsked, want.valueAsked) << "row [" << tableRow << "] name [" << name << "]";
  EXPECT_EQ(got.unitAsked, want.unitAsked) << "row [" << tableRow << "] name [" << name
                                           << "] value [" << value << "]";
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
  };
  for (const Case& c : cases) expect_same(c.tableRow, c.name, c.value, c.unit);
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

}  // namespace
}  // namespace repgen
