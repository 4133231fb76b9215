// The estimate as sheets: what the multi-item report shows of its items,
// as sheets that cost engineers can sort, filter and sum.
//
//   "Summary costs"  one row per item: item code, item name, display name,
//                    each cost category's material, manpower and man-hours,
//                    the subtotals and the total; under them a row of SUM
//                    formulas
//   "Design data"    one row per design data record: item, parameter, value, units
//   "Sizing data"    one row per shown attribute: item, attribute, value, unit
//   "Process data"   one row per shown attribute: block, attribute, value, unit
//
// Every sheet has a bold header row that stays in view, a filter on it and
// columns as wide as their texts. A sheet that outgrows the rows a sheet can
// hold goes on in another of the same name followed by " (2)", " (3)" ...
// Texts become cells by the report's own number rule (cell_rules.h); money
// carries the project's currency symbol in its format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"
#include "report/item_data.h"
#include "workbook/sheet_writer.h"

namespace repgen {

// The rows a sheet can hold, the header row included.
inline constexpr std::uint32_t kSheetRows = 1048576;

// Writes the sheets of the items, in their order, as walk gives their data
// (it reads the design data file from the current directory). Fails, with
// the reason, when the items do not fit one summary sheet. sheetRows lets
// the tests fill the other sheets sooner.
Status write_estimate(SheetWriter& sheets, ItemDataWalk& walk, const std::vector<std::string>& items,
                      std::uint32_t sheetRows = kSheetRows);

}  // namespace repgen
