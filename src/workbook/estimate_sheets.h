// The estimate as sheets: what the multi-item report shows of its items,
// as sheets that cost engineers can sort, filter and re-total.
//
//   "Estimate"       the cover: project, scenario, date, the program and the
//                    project file, the number of items, and the estimate's
//                    totals as formulas over the summary sheet
//   "Summary costs"  one row per item: item code, item name, display name,
//                    each cost category's material, manpower and man-hours,
//                    the subtotals and the total; under them a row of SUM
//                    formulas
//   "Design data"    one row per design data record: item, parameter, value, units
//   "Sizing data"    one row per shown attribute: item, attribute, value, unit
//   "Process data"   one row per shown attribute: block (its display name),
//                    block id, attribute, value, unit
//
// The category figures are the inputs; every figure derived from them (an
// item's subtotals and total, each column's sum, the cover's totals) is a
// formula over the cells it comes from, which holds the report's own figure
// for readers that do not calculate. Money and man-hours show thousands
// separators, money after the project's currency symbol.
//
// Every sheet but the cover has a bold header row that stays in view and
// repeats on every printed page, a filter on it and columns as wide as their
// texts; every sheet prints one page wide. A sheet that outgrows the rows a
// sheet can hold goes on in another of the same name followed by " (2)",
// " (3)" ... Texts become cells by the report's own number rule
// (cell_rules.h); names lose the blanks that pad them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "base/status.h"
#include "report/item_data.h"
#include "workbook/sheet_writer.h"

namespace repgen {

// The rows a sheet can hold, the header row included.
inline constexpr std::uint32_t kSheetRows = 1048576;

// The names of the sheets, in their order, without the " (2)" of a sheet
// that goes on in another.
inline constexpr const char* kEstimateSheetNames[] = {"Estimate", "Summary costs", "Design data",
                                                      "Sizing data", "Process data"};

// What the cover says of the estimate besides its items.
struct EstimateCover {
  std::string project;      // the project's name, as the report's heading has it
  std::string scenario;
  std::time_t made = 0;     // when the estimate was made (SOURCE_DATE_EPOCH when set)
  std::string projectFile;  // the project file's name
};

// Writes the sheets of the items, in their order, as walk gives their data
// (it reads the design data file from the current directory). Fails, with
// the reason, when the items do not fit one summary sheet. sheetRows lets
// the tests fill the other sheets sooner.
Status write_estimate(SheetWriter& sheets, ItemDataWalk& walk, const std::vector<std::string>& items,
                      const EstimateCover& cover, std::uint32_t sheetRows = kSheetRows);

}  // namespace repgen
