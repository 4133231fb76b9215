/*
 * Turns the estimate of a list of items into output files, either one workbook or a folder of CSV
 * files. Both forms go through write_sheets, which walks the items' data and feeds a SheetWriter,
 * so the sheets' content is decided in one place. Each output is locked first, then written in
 * full under a staged name, checked for write errors, and only then committed. A Failure thrown on
 * the way skips the commit. Failures while gathering the sheets count as bad input, and failures
 * to complete a file count as kFailed.
 */
#include "cli/estimate_workbook.h"

#include <ctime>
#include <fstream>
#include <list>
#include <memory>
#include <system_error>

#include "base/file_paths.h"
#include "base/native_path.h"
#include "cli/input_files.h"
#include "cli/output_checks.h"
#include "cli/working_directory.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "files/staged_report_file.h"
#include "files/target_lock.h"
#include "files/utf8_path.h"
#include "project/source_date_epoch.h"
#include "report/item_data.h"
#include "workbook/csv_sheets.h"
#include "xlsx/xlsx_workbook.h"

namespace repgen::cli {

using files::Failure;
using files::LockedOutput;
using files::StagedReportFile;
using files::TargetLock;
using files::cannot_write;
using files::kBadInput;
using files::kFailed;
using files::remove_leftovers;
using files::utf8_text;
using files::written_target;
using xlsx::XlsxWorkbook;

namespace {

// The sheets of the items, each item's data read as its report reads it
// (the design data file from the design data folder).
Status write_sheets(SheetWriter& sheets, const DataSources& source,
                    const std::vector<std::string>& items, const EstimateCover& cover,
                    std::uint32_t sheetRows) {
  // Declared before the walk, so it is still in place for as long as the walk reads the items'
  // data.
  WorkingDirectory designFolder(source.design_dir);
  // The process store is optional: a null pointer tells the walk that there is none, while the
  // other two stores are passed as they are.
  ItemDataWalk walk(source.item_store, source.process_store ? source.process_store->c_str() : nullptr,
                    source.sizing_store);
  return write_estimate(sheets, walk, items, cover, sheetRows);
}

// The target, once what killed runs left beside it is gone (the caller
// holds the lock).
std::filesystem::path cleared(const std::filesystem::path& target) {
  remove_leftovers(target);
  return target;
}

}  // namespace

void require_workbook_apart(const std::filesystem::path& workbook,
                            const std::vector<std::filesystem::path>& others) {
  require_apart(workbook, others,
                "which the workbook is made from or written beside; choose another file for the "
                "workbook");
}

std::vector<std::filesystem::path> workbook_inputs(const std::filesystem::path& project,
                                                   const ItemSource& items,
                                                   const DataSources& sources) {
  // Only files belong here. The stores are named inside the project file, so listing the project
  // covers them.
  std::vector<std::filesystem::path> inputs = {project, sources.design_dir / "BPROJID"};
  if (items.file) inputs.push_back(*items.file);
  return inputs;
}

EstimateCover estimate_cover(const std::filesystem::path& project, const std::string& projectName,
                             const std::string& scenario) {
  EstimateCover cover;
  cover.project = projectName;
  cover.scenario = scenario;
  cover.projectFile = utf8_text(project.filename());
  // The command has refused a SOURCE_DATE_EPOCH it cannot use before it
  // comes here.
  const host::SourceDateEpoch epoch = host::source_date_epoch();
  // The test is whether a value is present, not whether it is nonzero, so an epoch of 0 is still
  // used instead of the clock.
  cover.made = epoch.when ? *epoch.when : std::time(nullptr);
  return cover;
}

void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             const EstimateCover& cover, const std::filesystem::path& out, bool wait,
                             std::uint32_t sheetRows) {
  // The lock is taken before any item is read and held until this function returns, so it covers
  // both the writing and the commit.
  LockedOutput file(out, wait);
  write_estimate_workbook(source, items, cover, file, out, sheetRows);
}

void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             const EstimateCover& cover, LockedOutput& staged,
                             const std::filesystem::path& out, std::uint32_t sheetRows) {
  // A write past the file size limit fails like a full disk, and is undone
  // like one.
  files::os::ignore_file_size_signal();
  {
    // The inner block ends the workbook object before commit() renames the file it was writing to.
    XlsxWorkbook book(staged.path());
    const Status sheets = write_sheets(book, source, items, cover, sheetRows);
    if (!sheets.ok()) throw Failure(kBadInput, sheets.reason());
    // Closing can fail even after every sheet went in without error, so its status is checked
    // separately. The message names out, the path the user gave, not the staged one.
    const Status closed = book.close();
    if (!closed.ok())
      throw Failure(kFailed, host::path_text(out) + ": the workbook was not written: " + closed.reason());
  }
  staged.commit();
}

void write_estimate_csv(const DataSources& source, const std::vector<std::string>& items,
                        const EstimateCover& cover, const std::filesystem::path& dir, bool wait) {
  files::os::ignore_file_size_signal();
  // folder is the place really written to; dir is kept beside it for messages, so that they show
  // the path as the user typed it.
  const std::string folder = written_target(dir);
  std::error_code error;
  // Makes the last folder of the path only: a missing parent is an error. A folder that is already
  // there is not one, and the is_directory test then catches a plain file of that name.
  std::filesystem::create_directory(host::native_path(folder), error);
  if (error || !std::filesystem::is_directory(host::native_path(folder), error))
    throw cannot_write(dir, error ? error.message() : "it is not a folder");
  // Must come before the first SheetFile, whose constructor removes leftovers and relies on the
  // lock being held. Being declared earlier, it also outlasts the files.
  TargetLock lock(folder, dir, wait);

  // One sheet on its way to disk. The order of the members matters: staged must exist before the
  // stream opens its path, and on destruction the stream is closed before staged goes.
  struct SheetFile {
    std::filesystem::path shown;
    StagedReportFile staged;
    std::ofstream out;
    SheetFile(const std::filesystem::path& target, const std::filesystem::path& shownAs)
        : shown(shownAs), staged(cleared(target), shownAs) {
      // Binary, so that Windows does not turn the line ends written by the sheets into something
      // else.
      out.open(host::native_path(staged.path()), std::ios::binary);
    }
  };
  std::list<SheetFile> files;  // the streams stay where they are as files are added
  // Called with a sheet's name when its file is wanted; the returned stream belongs to the list
  // and lives until this function ends.
  CsvSheets sheets([&](const std::string& name) -> std::ostream& {
    const std::filesystem::path target = host::native_path(folder) / host::native_path(name + ".csv");
    return files.emplace_back(target, dir / host::native_path(name + ".csv")).out;
  });
  const Status written = write_sheets(sheets, source, items, cover, kSheetRows);
  if (!written.ok()) throw Failure(kBadInput, written.reason());
  sheets.finish();
  // Closing flushes what is still buffered, so a full disk may show only here. All files are
  // closed and checked before the first is committed: if the fifth of five fails, the first four
  // have not been renamed either.
  for (SheetFile& file : files) {
    file.out.close();
    if (!file.out) throw Failure(kFailed, host::path_text(file.shown) + ": the CSV file was not written");
  }
  for (SheetFile& file : files) file.staged.commit();
}

}  // namespace repgen::cli
