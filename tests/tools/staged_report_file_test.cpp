/*
 * Checks what a StagedReportFile leaves on disk when it is dropped, when it is committed and when
 * its folder does not exist. Each test works in a temporary folder of its own and judges by what
 * can be seen there: the target's bytes, its mode bits and the list of files left.
 */
#include "files/staged_report_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "files/failure.h"
#include "report/terminate_report.h"
#include "support/test_platform.h"
#include "support/test_support.h"

namespace repgen::files {
namespace {

namespace fs = std::filesystem;
using testing_support::files_in;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// A report is written under the temporary name and its companion beside it,
// as the library does, before the run fails or completes.
void write_half_report(const StagedReportFile& staged) {
  write_file(staged.path(), "<! TAV MANY FILE>\nhalf a report");
  write_file(companion_path(staged.path()), "items");
}

TEST(StagedReportFile, AnAbandonedReportLeavesTheEarlierOneAndNoTraces) {
  TempDir dir;
  const std::string target = dir.file("report.html");
  write_file(target, "last week's report\n");
  {
    // The inner scope ends the object's life without a commit, so its cleanup is over before the
    // checks below.
    StagedReportFile staged(target);
    // The temporary file shares the target's folder, so the listing at the end would show one left
    // behind.
    EXPECT_EQ(fs::path(staged.path()).parent_path(), dir.path());
    write_half_report(staged);
  }
  EXPECT_EQ(read_file(target), "last week's report\n");
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"report.html"});
}

TEST(StagedReportFile, ACommittedReportReplacesTheEarlierOneAndKeepsItsPermissions) {
  TempDir dir;
  const std::string target = dir.file("report.html");
  write_file(target, "last week's report\n");
  // A mode other than the 0644 a new report gets under mask 022, so a kept mode can be told from a
  // fresh one.
  testing_support::set_file_mode(target, 0640);
  StagedReportFile staged(target);
  write_half_report(staged);
  staged.commit();
  EXPECT_EQ(read_file(target), "<! TAV MANY FILE>\nhalf a report");
  if (testing_support::kFileModes) {
    EXPECT_EQ(testing_support::file_mode(target), 0640u);
  }
  // staged is still alive here: commit itself must have cleared the temporary file and its
  // companion, not the destructor.
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"report.html"});
}

TEST(StagedReportFile, ANewReportGetsTheUsualPermissions) {
  if (!testing_support::kFileModes) GTEST_SKIP() << "no mode bits on this system";
  TempDir dir;
  const std::string target = dir.file("new.html");
  // The mask belongs to the whole process, so the earlier one is kept and put back. With 022, 0666
  // becomes 0644.
  const unsigned mask = testing_support::set_file_mask(022);
  {
    StagedReportFile staged(target);
    staged.commit();
  }
  testing_support::set_file_mask(mask);
  EXPECT_EQ(testing_support::file_mode(target), 0644u);
}

TEST(StagedReportFile, AFolderThatCannotTakeTheReportIsBadInput) {
  TempDir dir;
  const std::string target = dir.file("no-such-folder/report.html");
  try {
    StagedReportFile staged(target);
    // Reached only when the constructor did not throw.
    FAIL() << "no error";
  } catch (const Failure& e) {
    EXPECT_EQ(e.kind(), kBadInput);
    // The message must name the target the user asked for, not the temporary file.
    EXPECT_EQ(std::string(e.what()), target + ": cannot be written: No such file or directory");
  }
  EXPECT_TRUE(files_in(dir.path()).empty());
}

}  // namespace
}  // namespace repgen::files
