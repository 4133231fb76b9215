// The estimate's sheets (workbook/estimate_sheets.h) written to the files
// the user named: a workbook (.xlsx) and a folder of CSV files, each file
// under a temporary name beside it, renamed when complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/item_list.h"
#include "cli/report_choices.h"
#include "files/locked_output.h"
#include "workbook/estimate_sheets.h"

namespace repgen::cli {

// The cover of the estimate of the project file at project: the project's
// and scenario's names as the report's heading has them, the file's name,
// and the instant it is made, SOURCE_DATE_EPOCH when that is set.
EstimateCover estimate_cover(const std::filesystem::path& project, const std::string& projectName,
                             const std::string& scenario);

// Writes the workbook of the items, in their order, to out (a link: where it
// points): under a temporary name beside it, renamed when complete. The run holds the lock on
// out (wait: until another run writing it ends) and first removes what
// killed runs left beside out. Throws Failure: bad input when another
// run holds the lock or out's folder cannot take the file, kFailed
// when the workbook cannot be written; nothing is then left behind.
// sheetRows lets the tests fill sheets sooner.
void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             const EstimateCover& cover, const std::filesystem::path& out, bool wait,
                             std::uint32_t sheetRows = kSheetRows);
// The same into a file whose lock the run took before (out: as the user
// named it), so that a run that writes a report beside the workbook finds
// out whether it may write the workbook before it replaces the report.
void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             const EstimateCover& cover, files::LockedOutput& file,
                             const std::filesystem::path& out,
                             std::uint32_t sheetRows = kSheetRows);

// Writes the same sheets as CSV files into the folder dir, made when it is
// not there: "<sheet name>.csv" each. The run holds the lock on dir (wait:
// as above). Every file is written under a temporary name first, and all
// are renamed into place once all are complete, so that a failed run leaves
// the files of an earlier one as they were. Throws Failure as above.
void write_estimate_csv(const DataSources& source, const std::vector<std::string>& items,
                        const EstimateCover& cover, const std::filesystem::path& dir, bool wait);

// The workbook of the items, alone or beside a report: refused (Failure,
// bad input) when workbook names any of others (what it or the report is
// made from, the report's own files, the PDF).
void require_workbook_apart(const std::filesystem::path& workbook,
                            const std::vector<std::filesystem::path>& others);

// The files a workbook is made from: the project file, the items file when
// there is one, and the design data file.
std::vector<std::filesystem::path> workbook_inputs(const std::filesystem::path& project,
                                                   const ItemSource& items,
                                                   const DataSources& sources);

}  // namespace repgen::cli
