// One run of the command that writes a report, and the report that
// --no-finish leaves open between runs.
//
// A run holds an exclusive lock on "<report>.repgen-lock" from its start to
// its end, so that two runs never write one report at once. Before anything
// else it puts right what an earlier run left when it was stopped: renames
// that a step recorded and did not finish are made, a finish that got past
// its point of no return is completed, and an open report whose files grew
// beyond its record (a step stopped part way) is cut back to the record.
// Then it removes the temporary files of killed runs.
//
// An open report is its main file at the report's path, the library's
// companion file beside it, and the record (open_report_record.h) that says
// what its last completed step left. Each step is all or nothing:
//   - the first step (--no-finish) writes both files under temporary names,
//     records the renames that put them in place, and makes them;
//   - an --append step appends in place; it counts once the new record is
//     written, and a step that fails is cut back to the record;
//   - finish marks the record as joining, runs the terminate step (which is
//     safe to run again), and removes the record;
//   - a whole report at the same path records the rename that puts it in
//     place and that it ends the open report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/open_report_record.h"
#include "files/target_lock.h"

namespace repgen::files {

class StagedReportFile;

// Where a run writes: --out as the user gave it, and its absolute path with
// links followed (a link is written through to its target).
struct ReportTarget {
  explicit ReportTarget(const std::filesystem::path& out);
  // files (those the run reads), then the report as shown, its companion
  // file and its record: what a further output of the run (a PDF, a
  // workbook) must not name, as later runs read them too.
  std::vector<std::filesystem::path> after(std::vector<std::filesystem::path> files) const;
  std::filesystem::path shown;
  std::string path;
  std::string companion;
  std::string record;
};

class OpenReport {
public:
  // Takes the lock (wait: until the run that holds it ends) and puts right
  // what stopped runs left. Throws Failure (bad input): "<out> is being
  // written by another run", a lock file that cannot be made, a record that
  // cannot be read, or one that does not describe this report or was
  // written in another folder (then nothing is touched).
  OpenReport(const std::filesystem::path& out, bool wait);
  OpenReport(const OpenReport&) = delete;
  OpenReport& operator=(const OpenReport&) = delete;

  const ReportTarget& target() const { return target_; }
  // Whether a finish that was stopped was completed on the way in.
  bool finished_on_the_way_in() const { return finishedNow_; }

  // The open report that --append adds to and finish joins, its files as
  // its record describes them. Throws Failure (bad input) saying why
  // there is none: no report, a finished one, files that do not match.
  const OpenReportRecord& require_open(const char* step) const;
  // Takes the lock of the companion file path, and throws Failure (bad
  // input) when another open report in the folder has the same companion
  // file path.
  void require_own_companion();


  // A whole report written into staged replaces the target; an open report
  // there ends (its companion file and record go).
  void put_finished(StagedReportFile& staged);
  // The first step of an open report, written into staged (with its
  // companion file), becomes the open report at the target.
  void put_open(StagedReportFile& staged, OpenReportRecord record);
  // An --append step that the library completed: the record takes the new
  // sizes and the items.
  // thenFinish: the step is joined at once (finish follows), and counts
  // only with its join: should the join fail before its point of no
  // return, the report goes back to what it was before the step.
  void record_step(const std::vector<std::string>& items, bool thenFinish);
  // Puts the open report back to its record, after a step that failed.
  void roll_back() const;
  // Joins the open report with this items-end line and ends it. Throws
  // Failure (kFailed) when the join fails; the open report is
  // then as it was.
  void finish(const std::string& itemsEndLine);

  // Takes the lock of the companion file path, as of a file that the run
  // writes, unless it holds it already. Throws Failure (bad input) as the
  // constructor does for the report's own lock.
  void lock_companion();

private:
  void recover();
  void remove_stale_companion_lock() const;
  // A join that did not get past its point of no return: the record as it
  // was before it, and before a step that it was to complete.
  static void back_to_before_join(OpenReportRecord& r);
  void make_moves(OpenReportRecord& record);
  void end_open_report();

  ReportTarget target_;
  TargetLock lock_;
  bool wait_;
  std::optional<TargetLock> companionLock_;
  std::optional<OpenReportRecord> open_;
  std::string mismatch_;  // why the files do not match the record, when they do not
  bool finishedNow_ = false;
};

// Joins the companion file of the report written at reportPath to it, with
// the template's items-end line between them (the terminate step). Throws
// Failure (kFailed) naming shownOut when it cannot.
void join_companion(const std::string& reportPath, const std::filesystem::path& shownOut,
                    const std::string& itemsEndLine);

}  // namespace repgen::files
