#include "report/terminate_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "report/report_state.h"
#include "support/test_support.h"

namespace repgen {
namespace {

using testing_support::file_exists;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// The last character becomes '!', or '_' where it already is '!', so a companion never shares its
// main file's name. An empty path stays empty.
TEST(CompanionPath, ReplacesTheLastCharacter) {
  EXPECT_EQ(companion_path("/r/report.htm"), "/r/report.ht!");
  EXPECT_EQ(companion_path("/r/report!"), "/r/report_");
  EXPECT_EQ(companion_path("x"), "!");
  EXPECT_EQ(companion_path(""), "");
}

TEST(TerminateReport, JoinsEndLineAndCompanionExactly) {
  for (std::string tail : {"last line\n", "last line without feed"}) {
    TempDir dir;
    const std::string mainPath = dir.file("report.htm");
    write_file(mainPath, "<! TAV MANY FILE>\nhead\n");
    write_file(dir.file("report.ht!"), "<BR><BR><HR><BR><BR>part\r\n" + tail);
    keep_items_end_line(mainPath, "<!-- _IT_END_ -->\n");
    EXPECT_EQ(rep_gen_terminate_report(mainPath), 1);
    EXPECT_EQ(read_file(mainPath),
              "<! TAV MANY FILE>\nhead\n<!-- _IT_END_ -->\n<BR><BR><HR><BR><BR>part\r\n" + tail);
    EXPECT_FALSE(file_exists(dir.file("report.ht!")));

    // A second terminate finds no companion file and changes nothing.
    const std::string joined = read_file(mainPath);
    EXPECT_EQ(rep_gen_terminate_report(mainPath), 0);
    EXPECT_EQ(read_file(mainPath), joined);
  }
}

TEST(TerminateReport, CopiesVeryLongLinesWhole) {
  TempDir dir;
  const std::string mainPath = dir.file("r.htm");
  const std::string longLine(200000, 'x');
  write_file(mainPath, "");
  write_file(dir.file("r.ht!"), longLine + "\nend");
  keep_items_end_line(mainPath, "");
  EXPECT_EQ(rep_gen_terminate_report(mainPath), 1);
  EXPECT_EQ(read_file(mainPath), longLine + "\nend");
}

TEST(TerminateReport, PathEndingInBangJoinsTheUnderscoreCompanion) {
  TempDir dir;
  const std::string mainPath = dir.file("report!");
  write_file(mainPath, "main\n");
  write_file(dir.file("report_"), "part");
  keep_items_end_line(mainPath, "");
  EXPECT_EQ(rep_gen_terminate_report(mainPath), 1);
  EXPECT_EQ(read_file(mainPath), "main\npart");
  EXPECT_FALSE(file_exists(dir.file("report_")));
}

TEST(TerminateReport, EmptyCompanionAddsOnlyTheEndLine) {
  TempDir dir;
  write_file(dir.file("a.htm"), "main\n");
  write_file(dir.file("a.ht!"), "");
  keep_items_end_line(dir.file("a.htm"), "END");
  EXPECT_EQ(rep_gen_terminate_report(dir.file("a.htm")), 1);
  EXPECT_EQ(read_file(dir.file("a.htm")), "main\nEND");
}

// Nothing to join creates nothing, and says so.
TEST(TerminateReport, MissingCompanionCreatesNoFile) {
  TempDir dir;
  testing_support::MessageCapture messages;
  EXPECT_EQ(rep_gen_terminate_report(dir.file("none.htm")), 0);
  EXPECT_EQ(rep_gen_terminate_report(""), 0);
  EXPECT_EQ(testing_support::files_in(dir.path()), std::set<std::string>{});
  EXPECT_EQ(messages.messages(),
            (std::vector<std::string>{"There is no report to join at " + dir.file("none.htm") +
                                          ": its companion file " + dir.file("none.ht!") +
                                          " is not there",
                                      "There is no report to join: no report path given"}));
}

// The items-end line belongs to the main file: a join finds the line of the
// report written there, whatever was written elsewhere meanwhile, and a
// report this process did not write is not joined with a guessed line.
TEST(TerminateReport, EachMainFileKeepsItsOwnEndLine) {
  TempDir dir;
  for (const char* name : {"a.htm", "b.htm", "c.htm"}) write_file(dir.file(name), "main\n");
  for (const char* name : {"a.ht!", "b.ht!", "c.ht!"}) write_file(dir.file(name), "part");
  keep_items_end_line(dir.file("a.htm"), "A\n");
  keep_items_end_line(dir.file("b.htm"), "B\n");
  EXPECT_EQ(rep_gen_terminate_report(dir.file("b.htm")), 1);
  EXPECT_EQ(rep_gen_terminate_report(dir.file("a.htm")), 1);
  EXPECT_EQ(read_file(dir.file("a.htm")), "main\nA\npart");
  EXPECT_EQ(read_file(dir.file("b.htm")), "main\nB\npart");
  testing_support::MessageCapture messages;
  EXPECT_EQ(rep_gen_terminate_report(dir.file("c.htm")), 0);
  EXPECT_EQ(read_file(dir.file("c.htm")), "main\n");
  EXPECT_EQ(read_file(dir.file("c.ht!")), "part");
  EXPECT_EQ(messages.messages(),
            std::vector<std::string>{
                "The report at " + dir.file("c.htm") +
                " was not written by a multi-item report of this process, or was joined already: "
                "its items-end line is not known, so it is not joined (both files are as they "
                "were; write the report again)"});
}

// A join that hits the file size limit must report failure and keep the
// companion file, so the report can be finished once there is room.
TEST(TerminateReport, FailedWriteKeepsTheCompanion) {
  if (!testing_support::kProcessLimits) GTEST_SKIP() << "no file size limit on this system";
  TempDir dir;
  const std::string mainPath = dir.file("big.htm");
  write_file(mainPath, "main\n");
  write_file(dir.file("big.ht!"), std::string(100000, 'p'));
  keep_items_end_line(mainPath, "");
  const std::string outcome = testing_support::in_child_process([&] {
    testing_support::limit_file_size(4096);
    testing_support::MessageCapture messages;
    std::string text = "result " + std::to_string(rep_gen_terminate_report(mainPath));
    for (const auto& m : messages.messages()) text += "; message \"" + m + "\"";
    return text;
  });
  EXPECT_EQ(outcome, "result 0; message \"Unable to write file.\"") << "terminate must return 0 and say why";
  EXPECT_EQ(read_file(dir.file("big.ht!")), std::string(100000, 'p'));
  // The failed join is undone, so joining again does not repeat a part.
  EXPECT_EQ(read_file(mainPath), "main\n");
  EXPECT_FALSE(file_exists(joining_path(mainPath)));
  EXPECT_EQ(rep_gen_terminate_report(mainPath), 1);
  EXPECT_EQ(read_file(mainPath), "main\n" + std::string(100000, 'p'));
}

// What a join stopped at each of its steps leaves, and what joining again
// makes of it: always the one document, never a part twice.
TEST(TerminateReport, AJoinStoppedAtAnyStepIsFinishedByJoiningAgain) {
  const std::string joined = "main\nEND|part";
  struct Case {
    const char* what;
    bool companion, joining, joinedCompanion;
    std::string mainBefore;
  };
  const Case cases[] = {
      {"stopped while building the joined file", true, true, false, "main\n"},
      {"stopped after renaming the companion", false, true, true, "main\n"},
      {"stopped after putting the joined file in place", false, false, true, joined},
      {"a new report over an earlier stopped join", true, true, true, "main\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string mainPath = dir.file("r.htm");
    write_file(mainPath, c.mainBefore);
    if (c.companion) write_file(dir.file("r.ht!"), "|part");
    // A half-built file when the companion is still there, the whole one
    // once the join counted as done.
    if (c.joining) write_file(joining_path(mainPath), c.companion ? "main\nEN" : joined);
    if (c.joinedCompanion) write_file(joined_companion_path(mainPath), c.companion ? "stale" : "|part");
    keep_items_end_line(mainPath, "END");
    EXPECT_EQ(rep_gen_terminate_report(mainPath), 1);
    EXPECT_EQ(read_file(mainPath), joined);
    EXPECT_EQ(testing_support::files_in(dir.path()), std::set<std::string>{"r.htm"});
    EXPECT_EQ(rep_gen_terminate_report(mainPath), 0);
    EXPECT_EQ(read_file(mainPath), joined);
  }
}

TEST(TerminateReport, AMainFileThatIsALinkIsJoinedWhereItPoints) {
  TempDir dir;
  write_file(dir.file("target.htm"), "main\n");
  if (!testing_support::make_symlink(dir.file("target.htm"), dir.file("link.htm")))
    GTEST_SKIP() << "no symbolic links on this system";
  write_file(dir.file("link.ht!"), "part");
  keep_items_end_line(dir.file("link.htm"), "");
  EXPECT_EQ(rep_gen_terminate_report(dir.file("link.htm")), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.htm")));
  EXPECT_EQ(read_file(dir.file("target.htm")), "main\npart");
}

TEST(DoneObjectList, CreateDeleteAndCreateAgain) {
  host::List* first = tav_gDone_obj_list_create();
  host::list2_append_to_end(first, "S1", 0);
  host::list2_append_to_end(reported_blocks(), "B1", 0);
  // One list for the life of the library: a handle kept reads it as it stands.
  host::List* second = tav_gDone_obj_list_create();
  EXPECT_EQ(second, first);
  EXPECT_EQ(gDone_obj_list, second);
  EXPECT_EQ(host::list2_length(second), 0);
  EXPECT_EQ(host::list2_length(reported_blocks()), 0);
  host::list2_append_to_end(first, "S1", 0);
  tav_gDone_obj_list_delete();
  EXPECT_EQ(host::list2_length(first), 0);
  EXPECT_TRUE(host::list2_is_list(first));
  tav_gDone_obj_list_delete();  // nothing to empty
  EXPECT_EQ(done_obj_list(), first);
}

}  // namespace
}  // namespace repgen
