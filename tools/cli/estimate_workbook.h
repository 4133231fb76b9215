// The estimate as a workbook: what the multi-item report shows of its items,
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
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/report_choices.h"
#include "files/locked_output.h"

namespace repgen::cli {

// The rows a sheet can hold, the header row included.
inline constexpr std::uint32_t kSheetRows = 1048576;

// Writes the workbook of the items, in their order, to out (a link: where it
// points): under a temporary name beside it, renamed when complete. The run holds the lock on
// out (wait: until another run writing it ends) and first removes what
// killed runs left beside out. Throws Failure: bad input when another
// run holds the lock or out's folder cannot take the file, kFailed
// when the workbook cannot be written; nothing is then left behind.
// sheetRows lets the tests fill sheets sooner.
void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             const std::filesystem::path& out, bool wait,
                             std::uint32_t sheetRows = kSheetRows);
// The same into a file whose lock the run took before (out: as the user
// named it), so that a run that writes a report beside the workbook finds
// out whether it may write the workbook before it replaces the report.
void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             LockedOutput& file, const std::filesystem::path& out,
                             std::uint32_t sheetRows = kSheetRows);

// How a text goes into a cell, by the report's own number rule: a number
// written as plain decimals (a sign, digits, a decimal point), its whole
// digits grouped by commas or not, is a number cell whose format keeps its
// written decimals, separators and leading zeros; every other text is a
// text cell.
struct NumberCell {
  double number = 0;
  std::string format;  // "0", "0.00", "000", "#,##0" ...
};
std::optional<NumberCell> number_cell(std::string_view text);

// The text as a cell can hold it: valid UTF-8 (a byte that is not part of a
// UTF-8 character is taken as the Latin-1 character of that code) of at most
// 32767 characters.
std::string cell_text(std::string_view text);

}  // namespace repgen::cli
