#include "files/open_report.h"

#include <cstdio>
#include <iostream>
#include <system_error>

#include "base/file_paths.h"
#include "base/native_path.h"
#include "files/failure.h"
#include "files/interrupted_run.h"
#include "files/os_files.h"
#include "files/locked_output.h"
#include "report/file_rollback.h"
#include "report/report_state.h"
#include "report/terminate_report.h"

namespace repgen::files {

namespace fs = std::filesystem;

namespace {

using os::remove_file;

std::string folder_of(const std::string& path) {
  return host::path_text(host::native_path(path).parent_path());
}

// Why the record does not describe the report at target, or "" when it
// does: it must be of this layout, name only the report's own files (its
// main file, its companion file, their staged names), and give the
// identity of each file it names.
std::string undescribed(const OpenReportRecord& r, const ReportTarget& target) {
  if (r.version != kRecordVersion) return "version";
  if (r.main != target.path || r.companion != target.companion) return "files";
  if (r.main_file.empty() || r.companion_file.empty() || r.folder.empty()) return "identity";
  for (const OpenReportRecord::Move& move : r.moves) {
    const bool toCompanion = move.to == target.companion;
    if ((move.to != target.path && !toCompanion) || move.file.empty() ||
        !is_staged_name_of(host::native_path(move.from), host::native_path(target.path),
                           toCompanion))
      return "moves";
    // A file still to be moved must be the one the step wrote.
    if (host::exists(move.from) && os::file_identity(move.from) != move.file) return "moved file";
  }
  return "";
}

void say(const ReportTarget& target, const std::string& what) {
  std::cerr << "repgen: " << host::path_text(target.shown) << ": " << what << '\n';
}

std::string item_count(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " item" : " items");
}

// How a file stands against its record: "" when it is the recorded file
// and at least its recorded size (longer: a step that was stopped), else
// what is wrong.
std::string short_of(const char* what, const std::string& path, std::uintmax_t recorded,
                     const std::string& identity) {
  const std::optional<std::uintmax_t> size = size_of_file(path);
  const std::string named = std::string("its ") + what + " " + path;
  if (!size) return named + " is missing";
  if (!identity.empty() && os::file_identity(path) != identity)
    return named + " is not the one recorded: another file has taken its place";
  if (*size < recorded)
    return named + " holds " + std::to_string(*size) + " bytes, not the " +
           std::to_string(recorded) + " recorded";
  return "";
}

}  // namespace

ReportTarget::ReportTarget(const fs::path& out)
    : shown(out),
      path(written_target(out)),
      companion(companion_path(path)),
      record(record_path(path)) {}

OpenReport::OpenReport(const fs::path& out, bool wait)
    : target_(out), lock_(target_.path, target_.shown, wait), wait_(wait) {
  undo_report_on_interrupt(out);
  // A write past the file size limit must fail like a full disk, and be
  // undone like one, rather than stop the run in the middle of a step.
  os::ignore_file_size_signal();
  recover();
  remove_leftovers(host::native_path(target_.path));
  remove_file(target_.record + ".new");
  remove_stale_companion_lock();
}

void OpenReport::remove_stale_companion_lock() const {
  // A run killed as it ended, after its open report was done with, leaves
  // the companion file's lock behind, as it leaves the report's own, which
  // this run holds now and removes as it ends. A lock that no run holds goes
  // the same way; one that another report's run holds stays.
  if (companionLock_ || target_.companion == target_.path) return;
  const std::string stale = lock_path(target_.companion);
  if (host::exists(stale)) {
    const os::FileLock taken(stale, false);  // removes the file as it goes, if it took it
  }
}

void OpenReport::lock_companion() {
  if (companionLock_ || target_.companion == target_.path) return;
  // Named as the user would name it: beside --out as given.
  const fs::path shown = target_.shown.parent_path() / host::native_path(target_.companion).filename();
  companionLock_.emplace(target_.companion, shown, wait_);
}

std::vector<fs::path> ReportTarget::after(std::vector<fs::path> files) const {
  files.insert(files.end(), {shown, host::native_path(companion), host::native_path(record),
                             host::native_path(lock_path(path))});
  return files;
}

void OpenReport::make_moves(OpenReportRecord& record) {
  for (const OpenReportRecord::Move& move : record.moves) {
    if (!host::exists(move.from)) continue;  // made before the run was stopped
    std::string reason;
    if (!os::replace_file(move.from, move.to, reason)) throw cannot_write(target_.shown, reason);
  }
  record.moves.clear();
}

void OpenReport::end_open_report() {
  std::string reason;
  for (const std::string& file : {target_.companion, joined_companion_path(target_.path),
                                  joining_path(target_.path), target_.record})
    if (!remove_file(file, reason)) throw cannot_write(target_.shown, reason);
  // The record's removal is what ends the open report: it must be on the
  // disk before the run says that it has.
  if (!os::flush_folder(folder_of(target_.path), reason)) throw cannot_write(target_.shown, reason);
  open_.reset();
}

void OpenReport::recover() {
  std::optional<OpenReportRecord> record = read_record(target_.record);
  if (!record) return;
  const std::string out = host::path_text(target_.shown);
  if (!undescribed(*record, target_).empty())
    throw Failure(kBadInput,
                       out + ".repgen-open does not describe this report; it was left as it is");
  if (record->folder != os::file_identity(folder_of(target_.path)))
    throw Failure(kBadInput,
                       out + ".repgen-open was written for the report in another folder (the "
                             "folder was copied with its open report); it was left as it is; "
                             "finish the report there, or remove the record to start it over");
  // The companion file is this report's while the record stands: no other
  // run may write it while this one puts it right.
  lock_companion();
  open_ = record;
  OpenReportRecord& r = *open_;
  if (!r.moves.empty()) {
    make_moves(r);
    if (r.closing) {
      end_open_report();
      say(target_, "a report that was stopped while it was put in place is now in place");
      return;
    }
    write_record(target_.record, r);
  }
  if (r.joining) {
    const bool companionThere = host::exists(r.companion);
    if (!companionThere) {
      // The terminate step got past its point of no return: complete it.
      if (host::exists(joined_companion_path(r.main)) && !rep_gen_terminate_report(r.main))
        throw Failure(
            kFailed,
            host::path_text(target_.shown) + ": a finish that was stopped could not be completed");
      end_open_report();
      finishedNow_ = true;
      say(target_, "a finish that was stopped has been completed");
      return;
    }
    // Stopped before that: the main file and the companion file are whole;
    // a step that this join was to complete is undone below.
    remove_file(joining_path(r.main));
    remove_file(joined_companion_path(r.main));
    back_to_before_join(r);
    write_record(target_.record, r);
  }
  mismatch_ = short_of("main file", r.main, r.main_size, r.main_file);
  if (mismatch_.empty())
    mismatch_ = short_of("companion file", r.companion, r.companion_size, r.companion_file);
  if (!mismatch_.empty()) return;
  if (size_of_file(r.main) != r.main_size || size_of_file(r.companion) != r.companion_size) {
    roll_back();
    say(target_, "a step that was stopped has been undone; the open report holds its " +
                     item_count(r.items.size()) + " again");
  }
}

const OpenReportRecord& OpenReport::require_open(const char* step) const {
  const std::string out = host::path_text(target_.shown);
  if (open_ && mismatch_.empty()) return *open_;
  if (open_)
    throw Failure(kBadInput, out + ": the open report does not match its record " +
                                      target_.record + " (" + mismatch_ +
                                      "); write the report again");
  const std::string what = std::string(step) + " works only on a report left open by --no-finish";
  if (finishedNow_) throw Failure(kBadInput, out + ": is a finished report; " + what);
  if (host::exists(target_.path))
    throw Failure(kBadInput,
                       out + ": is not an open report (there is no " + target_.record + "); " + what);
  throw Failure(kBadInput, out + ": there is no such report; " + what);
}

void OpenReport::require_own_companion() {
  lock_companion();
  const fs::path folder = host::native_path(target_.path).parent_path();
  const std::string ownName = host::path_text(host::native_path(target_.path).filename());
  constexpr std::string_view kRecordEnding = ".repgen-open";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = host::path_text(entry.path().filename());
    if (!name.ends_with(kRecordEnding)) continue;
    // Only a report whose name differs from this one in its last character
    // can have the same companion file.
    const std::string otherName = name.substr(0, name.size() - kRecordEnding.size());
    if (otherName == ownName || otherName.size() != ownName.size() || ownName.empty() ||
        otherName.compare(0, ownName.size() - 1, ownName, 0, ownName.size() - 1) != 0)
      continue;
    std::optional<OpenReportRecord> other;
    try {
      other = read_record(host::path_text(entry.path()));
    } catch (const Failure&) {
      continue;  // not a record: it names no companion file
    }
    if (other && other->companion == target_.companion)
      throw Failure(kBadInput, host::path_text(target_.shown) + ": its companion file " +
                                        target_.companion + " is that of the open report " +
                                        other->main +
                                        "; finish that one first or choose "
                                        "another --out");
  }
}

void OpenReport::put_finished(StagedReportFile& staged) {
  if (!open_) {
    staged.commit();
    return;
  }
  staged.prepare();
  OpenReportRecord r = *open_;
  r.moves = {{staged.path(), target_.path, os::file_identity(staged.path())}};
  r.closing = true;
  r.joining = false;
  write_record(target_.record, r);
  staged.release();
  make_moves(r);
  remove_file(staged.companion());
  end_open_report();
}

void OpenReport::put_open(StagedReportFile& staged, OpenReportRecord record) {
  staged.prepare();
  record.main = target_.path;
  record.companion = target_.companion;
  record.main_size = size_of_file(staged.path()).value_or(0);
  record.companion_size = size_of_file(staged.companion()).value_or(0);
  record.main_file = os::file_identity(staged.path());
  record.companion_file = os::file_identity(staged.companion());
  record.folder = os::file_identity(folder_of(target_.path));
  record.moves = {{staged.companion(), target_.companion, record.companion_file},
                  {staged.path(), target_.path, record.main_file}};
  remove_file(joining_path(target_.path));
  remove_file(joined_companion_path(target_.path));
  write_record(target_.record, record);
  staged.release();
  make_moves(record);
  write_record(target_.record, record);
  open_ = record;
  mismatch_.clear();
}

void OpenReport::record_step(const std::vector<std::string>& items, bool thenFinish) {
  OpenReportRecord r = require_open("--append");
  // A step joined at once counts only with its join: one record says both,
  // and what the report held before the step.
  r.joining = thenFinish;
  if (thenFinish)
    r.before_step = OpenReportRecord::Earlier{r.main_size, r.companion_size, r.items.size()};
  std::string reason;
  if (!os::flush_file(r.main, reason) || !os::flush_file(r.companion, reason)) {
    roll_back();
    throw cannot_write(target_.shown, reason);
  }
  r.main_size = size_of_file(r.main).value_or(0);
  r.companion_size = size_of_file(r.companion).value_or(0);
  r.items.insert(r.items.end(), items.begin(), items.end());
  try {
    write_record(target_.record, r);
  } catch (const Failure&) {
    roll_back();
    throw;
  }
  open_ = r;
}

void OpenReport::back_to_before_join(OpenReportRecord& r) {
  r.joining = false;
  if (!r.before_step) return;
  r.main_size = r.before_step->main_size;
  r.companion_size = r.before_step->companion_size;
  r.items.resize(r.before_step->items);
  r.before_step.reset();
}

void OpenReport::roll_back() const {
  if (!open_) return;
  // A cut that fails leaves the files longer than the record says: the
  // next run cuts them back.
  std::string ignored;
  os::cut_file(open_->main, open_->main_size, ignored);
  os::cut_file(open_->companion, open_->companion_size, ignored);
}

void OpenReport::finish(const std::string& itemsEndLine) {
  OpenReportRecord r = require_open("finish");
  if (!r.joining) {
    r.joining = true;
    write_record(target_.record, r);
  }
  if (!join_report(r.main, itemsEndLine)) {
    // A join that failed before its point of no return left both files as
    // they were, and the report goes back to its last step before this
    // run; one that failed after it stays marked, so that the next run
    // completes it.
    if (host::exists(r.companion)) {
      back_to_before_join(r);
      write_record(target_.record, r);
      open_ = r;
      roll_back();
    }
    throw Failure(
        kFailed,
        host::path_text(target_.shown) + ": the report's companion file could not be joined to it");
  }
  // Past the point of no return: what fails now is completed by the next
  // run at the report.
  try {
    std::string reason;
    if (!os::flush_file(r.main, reason)) throw cannot_write(target_.shown, reason);
    end_open_report();
  } catch (const Failure& e) {
    throw Failure(e.kind(), std::string(e.what()) +
                                "; the report is joined, and the next run at it completes the "
                                "finish");
  }
}

void join_companion(const std::string& reportPath, const std::filesystem::path& shownOut,
                    const std::string& itemsEndLine) {
  if (!join_report(reportPath, itemsEndLine))
    throw Failure(
        kFailed,
        host::path_text(shownOut) + ": the report's companion file could not be joined to it");
}

}  // namespace repgen::files
