// Column-profile units: the units that a column states once, in attributes
// such as "Stage flow rate units", remembered for the rows of its profile
// tables (flow rates, duty, pressure and temperature by stage), which carry
// no unit of their own.
//
// The four texts belong to the process: empty when the library is loaded,
// they keep the last units seen by any report and are never cleared. The
// host calls the library from one thread at a time, so they are unlocked.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

extern std::string gStageFlowUnits;
extern std::string gStageDutyUnits;
extern std::string gStagePressureUnits;
extern std::string gStageTemperatureUnits;

// True when name (as TavUtilTrimSlot left it) holds one of the four units
// phrases, so that remember_stage_units takes its value.
bool names_stage_units(std::string_view name);

// Remembers the units of a units attribute. name is the attribute name as
// TavUtilTrimSlot left it; each of the four phrases it contains (exact,
// letter case included) takes the first line of value, trailing blanks
// removed.
void remember_stage_units(std::string_view name, std::string_view value);

// The text for the "_UNIT_" of an ordinary row: when unit is empty and value
// is neither empty nor "---", the remembered units of the first profile
// keyword that label holds (exact, letter case included); else unit itself.
// The result views unit or one of the four texts and is valid until either
// changes.
std::string_view choose_unit_cell(std::string_view label, std::string_view value,
                                  std::string_view unit);

// The remembered units that the rows of an object with this label take (the
// first profile keyword that label holds decides), or null for a label that
// holds none. Worked out once per object: the texts themselves may change
// from row to row.
const std::string* profile_units_of(std::string_view label);
// choose_unit_cell with the label's units worked out already.
std::string_view choose_unit_cell(const std::string* labelUnits, std::string_view value,
                                  std::string_view unit);

}  // namespace repgen
