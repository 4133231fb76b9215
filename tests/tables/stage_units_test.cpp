/*
 * Checks how stage units travel from one table to the next. remember_stage_units stores a value in
 * one of four global strings, picked by the attribute's name, and choose_unit_cell reads them by
 * the table's label to fill a unit cell left empty. The first two tests call these functions
 * directly, the last two go through the table writer. The fixture clears the strings before each
 * test.
 */
#include "tables/stage_units.h"

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace repgen {
namespace {

using testing_support::load_project;

TEST_F(TableTest, RemembersUnitsFromTheirPhrases) {
  struct Case {
    const char* name;  // as TavUtilTrimSlot leaves it
    const char* value;
    std::string* units;  // the text that changes, or null
  } cases[] = {
      {"Stage flow rate units", "KMOL/H", &gStageFlowUnits},
      {"Stage duty units of column 2", "MW \t\nignored", &gStageDutyUnits},
      {"Stage pressure units", "BAR", &gStagePressureUnits},
      {"Stage temperature units", "C", &gStageTemperatureUnits},
      {"Column stage flow rate units", "X", nullptr},
      {"Stage flow rate", "X", nullptr},
  };
  // Entry i is the text expected in all[i], so both arrays must keep the same order.
  const char* remembered[] = {"KMOL/H", "MW", "BAR", "C"};
  std::string* all[] = {&gStageFlowUnits, &gStageDutyUnits, &gStagePressureUnits,
                        &gStageTemperatureUnits};
  for (const auto& c : cases) {
    // Resetting all four shows that a match changes one string and a miss changes none.
    for (std::string* u : all) *u = "old";
    remember_stage_units(c.name, c.value);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(*all[i], all[i] == c.units ? remembered[i] : "old") << c.name;
  }
  // A longer units text is kept whole.
  remember_stage_units("Stage flow rate units", std::string(40, 'u'));
  EXPECT_EQ(gStageFlowUnits, std::string(40, 'u'));
}

// The row's own unit wins, and a remembered one goes only to a number: 12.5 under TRAY DUTY gets
// MW, "---" gets nothing. Letter case counts in labels, so "Tray duty" finds no unit.
TEST_F(TableTest, ChoosesTheUnitCellByLabel) {
  gStageFlowUnits = "KMOL/H";
  gStageDutyUnits = "MW";
  gStagePressureUnits = "BAR";
  gStageTemperatureUnits = "C";
  struct Case {
    const char* label;
    const char* value;
    const char* unit;
    const char* cell;
  } cases[] = {
      {"TRAY DUTY", "12.5", "", "MW"},
      {"TRAY DUTY", "---", "", ""},
      {"TRAY DUTY", "", "", ""},
      {"TRAY DUTY", "12.5", "KW", "KW"},
      {"Tray duty", "12.5", "", ""},
      {"C-1 STAGE VAPOR FLOW RATES", "3", "", "KMOL/H"},
      {"PRODUCT LIQUID RATES", "3", "", "KMOL/H"},
      {"STAGE PRESSURE", "3", "", "BAR"},
      {"STAGE TEMPERATURE", "3", "", "C"},
      // The flow keywords come first, then duty, pressure, temperature.
      {"STAGE TEMPERATURE / TRAY DUTY", "3", "", "MW"},
      {"STAGE PRESSURE AND STAGE FEED FLOW RATES", "3", "", "KMOL/H"},
      {"COLUMN", "3", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(choose_unit_cell(c.label, c.value, c.unit), c.cell) << c.label << " " << c.value;
}

TEST_F(TableTest, ProfileRowsUseTheRememberedUnits) {
  load_project(R"({"stores": {"proc": {
    "COL": {"attributes": {"STAGE DUTY UNITS": "MW  ", "Column stage flow rate units": "KG/H"}},
    "DUTY": {"attributes": {"Stage 1": 12.5, "Stage 2": "---", "Stage 3": ["4", "KW"]}},
    "FLOW": {"attributes": {"Stage 1": 7}}}}})");
  // COL must come first, as its duty row stores MW before DUTY is written. Its other name does not
  // begin with the flow phrase, so FLOW's 7 gets no unit.
  EXPECT_EQ(
      tables({"COL", "DUTY", "FLOW"}, {"COLUMN", "TRAY DUTY", "STAGE LIQUID FLOW RATES"}),
      table_of("COL", "COLUMN", {"Column stage flow rate units|KG/H|", "Stage duty units|MW|"}) +
          table_of("DUTY", "TRAY DUTY", {"Stage 1|12.5|MW", "Stage 2|---|", "Stage 3|4|KW"}) +
          table_of("FLOW", "STAGE LIQUID FLOW RATES", {"Stage 1|7|"}));
  // The units outlive the call.
  tav_gDone_obj_list_create();
  // COL is not in this call, so MW can only come from the earlier one.
  EXPECT_EQ(tables({"DUTY"}, {"TRAY DUTY"}),
            table_of("DUTY", "TRAY DUTY", {"Stage 1|12.5|MW", "Stage 2|---|", "Stage 3|4|KW"}));
}

TEST_F(TableTest, RowWithoutUnitMarkerRemembersNoUnits) {
  load_project(
      R"({"stores": {"proc": {"COL": {"attributes": {"Stage flow rate units": "KMOL/H"}}}}})");
  set(CReportTemplate::kTableRow, "<tr>_PROP_|_VALUE_</tr>\n");
  EXPECT_EQ(tables({"COL"}),
            "<h2>COL | COL</h2>\n\n<table>\n\n<tr>Stage flow rate units|KMOL/H</tr>\n\n"
            "</table>\n\n");
  EXPECT_EQ(gStageFlowUnits, "");
}

}  // namespace
}  // namespace repgen
