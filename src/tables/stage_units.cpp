/*
 * Carries units that one attribute states over to rows that state none. remember_stage_units
 * writes the four shared texts when a name holds a units phrase; choose_unit_cell reads them
 * through the pointer that profile_units_of picks from a label. A row gets the current units only
 * if their attribute was handled before it; until then it gets whatever the text last held, at
 * first nothing.
 */
#include "tables/stage_units.h"

#include "tables/value_rules.h"

namespace repgen {

std::string gStageFlowUnits;
std::string gStageDutyUnits;
std::string gStagePressureUnits;
std::string gStageTemperatureUnits;

namespace {

struct UnitsPhrase {
  std::string_view phrase;
  // Points at the shared text itself, so what is written here is what the profile keywords below
  // read.
  std::string* units;
};

const UnitsPhrase kUnitsPhrases[] = {
    {"Stage flow rate units", &gStageFlowUnits},
    {"Stage duty units", &gStageDutyUnits},
    {"Stage pressure units", &gStagePressureUnits},
    {"Stage temperature units", &gStageTemperatureUnits},
};

struct ProfileKeyword {
  std::string_view keyword;
  const std::string* units;
};

// In the order in which the labels are tested: the first keyword a label
// holds decides.
const ProfileKeyword kProfileKeywords[] = {
    {"STAGE FEED FLOW RATES", &gStageFlowUnits},
    {"STAGE LIQUID FLOW RATES", &gStageFlowUnits},
    {"PRODUCT LIQUID RATES", &gStageFlowUnits},
    {"PRODUCT VAPOR RATES", &gStageFlowUnits},
    {"FEED LIQUID FLOW RATES", &gStageFlowUnits},
    {"FEED MIXED FLOW RATES", &gStageFlowUnits},
    {"FEED VAPOR FLOW RATES", &gStageFlowUnits},
    {"STAGE VAPOR FLOW RATES", &gStageFlowUnits},
    {"TRAY DUTY", &gStageDutyUnits},
    {"STAGE PRESSURE", &gStagePressureUnits},
    {"STAGE TEMPERATURE", &gStageTemperatureUnits},
};

bool holds(std::string_view text, std::string_view phrase) {
  return text.find(phrase) != std::string_view::npos;
}

}  // namespace

bool names_stage_units(std::string_view name) {
  // Every phrase ends in "units": most names are passed over by one search.
  if (!holds(name, "units")) return false;
  for (const auto& p : kUnitsPhrases)
    if (holds(name, p.phrase)) return true;
  return false;
}

void remember_stage_units(std::string_view name, std::string_view value) {
  if (!names_stage_units(name)) return;
  // Without a line feed, find gives npos and the whole value is taken; "kW\nnote" gives "kW".
  std::string units(value.substr(0, value.find('\n')));
  trim_trailing_blanks(units);
  // There is no early exit: a name that holds two phrases sets both texts.
  for (const auto& p : kUnitsPhrases)
    if (holds(name, p.phrase)) *p.units = units;
}

const std::string* profile_units_of(std::string_view label) {
  // Table order decides, not position in the label: one with both "STAGE PRESSURE" and "TRAY DUTY"
  // takes the duty units.
  for (const auto& k : kProfileKeywords)
    if (holds(label, k.keyword)) return k.units;
  return nullptr;
}

std::string_view choose_unit_cell(const std::string* labelUnits, std::string_view value,
                                  std::string_view unit) {
  if (!unit.empty() || value.empty() || value == "---" || !labelUnits) return unit;
  return *labelUnits;
}

std::string_view choose_unit_cell(std::string_view label, std::string_view value,
                                  std::string_view unit) {
  // Repeats the other overload's tests so that the keyword search runs only for rows that could
  // take remembered units.
  if (!unit.empty() || value.empty() || value == "---") return unit;
  return choose_unit_cell(profile_units_of(label), value, unit);
}

}  // namespace repgen
