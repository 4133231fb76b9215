// Reports that cannot be written whole (a full device, a file size limit)
// fail with one message instead of passing for written, and a report that
// cannot have its working memory says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "report/many_report.h"
#include "report/object_report.h"
#include "report/report_fixture.h"

namespace {

using namespace report_test;
using testing_support::in_child_process;
using testing_support::kProcessLimits;
using testing_support::ListOf;
using testing_support::MessageCapture;

constexpr std::string_view kProject = R"({
  "stores": {
    "items": {"PMP-CENTRIF   P-1": {"attributes": {"Type": "B1"}}},
    "proc": {
      "B1": {"attributes": {"Feed": ["S1", "S2"]}},
      "S1": {"attributes": {"Pressure": 3}},
      "S2": {"attributes": {"Pressure": 4}}
    }
  }
})";

// What a call left behind: its result and the messages shown.
std::string outcome(int result, const MessageCapture& messages) {
  std::string text = "result " + std::to_string(result) + ";";
  for (const auto& m : messages.messages()) text += " message \"" + m + "\";";
  return text;
}

class WriteFailureTest : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    testing_support::load_project(kProject);
  }

  int many_report(const char* mainPath) {
    const ListOf items{"PMP-CENTRIF   P-1"};
    return repgen::rep_gen_html_report_many("items", items, "proc", "size", mainPath, 0, 1,
                                            template_path().c_str(), "Gas Plant", "Base case", "");
  }
};

const std::string kFailed = "result 0; message \"Unable to write file.\";";

TEST_F(WriteFailureTest, AFullDeviceFailsTheSingleObjectReport) {
  {
    MessageCapture messages;
    const int result =
        repgen::wrap_rep_gen_report_object_htm("/dev/full", "proc", "B1", template_path().c_str(), 1);
    EXPECT_EQ(outcome(result, messages), kFailed) << "file of its own";
  }
  {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    repgen::ReportOutput out(full);
    MessageCapture messages;
    const int result =
        repgen::rep_gen_report_object_htm(out, "proc", "B1", template_path().c_str(), 1, 1);
    EXPECT_EQ(outcome(result, messages), kFailed) << "caller's stream";
    std::fclose(full);
  }
}

TEST_F(WriteFailureTest, AFileSizeLimitFailsTheReports) {
  if (!kProcessLimits) GTEST_SKIP() << "no file size limit on this system";
  const std::string mainPath = path("report.htm");
  const std::string blockPath = path("block.htm");
  const std::string text = in_child_process([&] {
    testing_support::limit_file_size(64);
    std::string results;
    {
      MessageCapture messages;
      // The follow-up block reports write into the same failing companion
      // file; the report says so once.
      results += outcome(many_report(mainPath.c_str()), messages) + "\n";
    }
    repgen::tav_gDone_obj_list_create();
    {
      MessageCapture messages;
      results += outcome(repgen::wrap_rep_gen_report_object_htm(blockPath, "proc", "B1",
                                                                template_path().c_str(), 1),
                         messages);
    }
    return results;
  });
  EXPECT_EQ(text, kFailed + "\n" + kFailed);
  // Neither leaves half a report behind.
  EXPECT_FALSE(testing_support::file_exists(mainPath));
  EXPECT_FALSE(testing_support::file_exists(blockPath));
}

TEST_F(WriteFailureTest, AReportWithoutItsWorkingMemorySaysSo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address space limit cannot be set under AddressSanitizer";
#else
  if (!kProcessLimits) GTEST_SKIP() << "no memory limit on this system";
  const std::string mainPath = path("report.htm");
  const std::string text = in_child_process([&] {
    // Room for small allocations, none for a file's buffer.
    testing_support::limit_memory_growth(256 << 10);
    MessageCapture messages;
    const int result = many_report(mainPath.c_str());
    return outcome(result, messages);
  });
  EXPECT_EQ(text, "result 0; message \"Out of Memory. RG-315\";");
  // Nothing half made is left behind.
  EXPECT_FALSE(testing_support::file_exists(mainPath));
  EXPECT_FALSE(testing_support::file_exists(path("report.ht!")));
#endif
}

// A call that fails part way leaves both files as they were before it: an
// appending call cuts them back, a fresh call removes them.
TEST_F(WriteFailureTest, AFailedReportLeavesItsFilesAsTheyWere) {
  if (!kProcessLimits) GTEST_SKIP() << "no file size limit on this system";
  const std::string mainPath = path("report.htm");
  const std::string companion = path("report.ht!");
  ASSERT_EQ(many_report(mainPath.c_str()), 1);
  const std::string mainBefore = testing_support::read_file(mainPath);
  const std::string companionBefore = testing_support::read_file(companion);
  const unsigned long room = std::max(mainBefore.size(), companionBefore.size()) + 40;
  const std::string appended = in_child_process([&] {
    testing_support::limit_file_size(room);
    MessageCapture messages;
    const ListOf items{"PMP-CENTRIF   P-1"};
    return outcome(repgen::rep_gen_html_report_many("items", items, "proc", "size", mainPath, 1, 1,
                                                    template_path().c_str(), "Gas Plant",
                                                    "Base case", ""),
                   messages);
  });
  EXPECT_EQ(appended, kFailed);
  EXPECT_EQ(testing_support::read_file(mainPath), mainBefore);
  EXPECT_EQ(testing_support::read_file(companion), companionBefore);

  const std::string fresh = in_child_process([&] {
    testing_support::limit_file_size(64);
    MessageCapture messages;
    return outcome(many_report(mainPath.c_str()), messages);
  });
  EXPECT_EQ(fresh, kFailed);
  EXPECT_FALSE(testing_support::file_exists(mainPath));
  EXPECT_FALSE(testing_support::file_exists(companion));
}

// A call that fails forgets the tables it wrote with its files: the same
// call run again writes the report of a call that never failed.
TEST_F(WriteFailureTest, AFailedReportCanBeRunAgain) {
  if (!kProcessLimits) GTEST_SKIP() << "no file size limit on this system";
  const std::string mainPath = path("report.htm");
  const auto written = [&] {
    return testing_support::read_file(mainPath) + "|" + testing_support::read_file(path("report.ht!"));
  };
  repgen::tav_gDone_obj_list_create();
  ASSERT_EQ(many_report(mainPath.c_str()), 1);
  const std::string once = written();
  const std::string again = in_child_process([&] {
    repgen::tav_gDone_obj_list_create();
      testing_support::limit_file_size(64);
    MessageCapture messages;
    const std::string failed = outcome(many_report(mainPath.c_str()), messages);
    testing_support::lift_file_size_limit();
    const int result = many_report(mainPath.c_str());
    return failed + "\n" + std::to_string(result) + "\n" + written();
  });
  EXPECT_EQ(again, kFailed + "\n1\n" + once);
}

// Through a symbolic link a failed call removes the report it half wrote
// where the link points, and the link stays; appending through it, the file
// is cut back.
TEST_F(WriteFailureTest, AFailedReportThroughALinkLeavesTheLink) {
  if (!kProcessLimits) GTEST_SKIP() << "no file size limit on this system";
  const std::string target = path("target.htm");
  const std::string link = path("report.htm");
  testing_support::write_file(target, "earlier report");
  if (!testing_support::make_symlink(target, link)) GTEST_SKIP() << "no symbolic links on this system";
  const auto fail_with = [&](int append) {
    return in_child_process([&] {
      testing_support::limit_file_size(64);
      MessageCapture messages;
      const ListOf items{"PMP-CENTRIF   P-1"};
      return outcome(repgen::rep_gen_html_report_many("items", items, "proc", "size", link, append,
                                                      1, template_path().c_str(), "Gas Plant",
                                                      "Base case", ""),
                     messages);
    });
  };
  EXPECT_EQ(fail_with(1), kFailed);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testing_support::read_file(target), "earlier report");
  EXPECT_EQ(fail_with(0), kFailed);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_FALSE(testing_support::file_exists(target));
}

}  // namespace
