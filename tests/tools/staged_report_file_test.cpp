#include "staged_report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "command_error.h"
#include "report/terminate_report.h"
#include "support/test_support.h"

namespace repgen::cli {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

mode_t mode_of(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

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
    StagedReportFile staged(target);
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
  chmod(target.c_str(), 0640);
  StagedReportFile staged(target);
  write_half_report(staged);
  staged.commit();
  EXPECT_EQ(read_file(target), "<! TAV MANY FILE>\nhalf a report");
  EXPECT_EQ(mode_of(target), 0640u);
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"report.html"});
}

TEST(StagedReportFile, ANewReportGetsTheUsualPermissions) {
  TempDir dir;
  const std::string target = dir.file("new.html");
  const mode_t mask = umask(022);
  {
    StagedReportFile staged(target);
    staged.commit();
  }
  umask(mask);
  EXPECT_EQ(mode_of(target), 0644u);
}

TEST(StagedReportFile, AFolderThatCannotTakeTheReportIsBadInput) {
  TempDir dir;
  const std::string target = dir.file("no-such-folder/report.html");
  try {
    StagedReportFile staged(target);
    FAIL() << "no error";
  } catch (const CommandError& e) {
    EXPECT_EQ(e.exit_code(), kBadInput);
    EXPECT_EQ(std::string(e.what()), target + ": cannot be written: No such file or directory");
  }
  EXPECT_TRUE(files_in(dir.path()).empty());
}

}  // namespace
}  // namespace repgen::cli
