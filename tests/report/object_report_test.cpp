#include "report/object_report.h"

#include <gtest/gtest.h>

#include "report/report_fixture.h"

namespace {

using namespace report_test;
using testing_support::CapturedOutput;
using testing_support::MessageCapture;

// Longer than the 255 characters a label may have: "STREAM " takes 7 of them, so 248 of the 300
// remain. It must stand before kBlocks, which splices it in while the file's constants are
// initialized in order.
const std::string kLongDisplayName(300, 'x');

const std::string kBlocks = R"({
  "stores": {"proc": {
    "B1": {"attributes": {
      "ITEM MODEL": "COLUMN", "Feed": ["S1", " S2 "], "Product Streams": ["S3", " b1", "S1"],
      "S4": "", "Connected": "S5", "Self": "B1", "Pair": ["S6", "S7"], "Duty": 12,
      "Missing": "NOPE", "Same": "b1"}},
    "B2": {"attributes": {"Alpha": "S1", "Feed": "S1"}},
    "B3": {"attributes": {"S4": ""}},
    "B4": {"attributes": {"Feed": "S8"}},
    "S1": {"attributes": {"ITEM MODEL": "STREAM", "Next": "S9"}},
    "S2": {"attributes": {"ITEM MODEL": "stream"}},
    "S3": {"attributes": {"Pressure": 7}},
    "S4": {"attributes": {"Pressure": 8}},
    "S5": {"attributes": {"ITEM MODEL": "STREAM"}},
    "S6": {"attributes": {"Pressure": 6}},
    "S7": {"attributes": {"Pressure": 6}},
    "S8": {"attributes": {"ITEM MODEL": "STREAM"}},
    "S9": {"attributes": {"Pressure": 1}},
    "stream_list": {"list": ["S1", "S2", "S3", "S5"]}}},
  "display_names": {"S1": "Feed to column", "S2": "Vapour draw", "S3": "Bottoms",
                    "S8": ")" + kLongDisplayName + R"("}
})";

// S1 as reached through B1's stream list, with its display name in the heading. Tests that reach
// it through B2 expect the bare "STREAM" and build their own table.
const std::string kS1Table =
    object_table("S1", "STREAM Feed to column", {row("Item model", "STREAM"), row("Next", "S9")});

class ObjectReportTest : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    testing_support::load_project(kBlocks);
  }
};

struct ObjectCase {
  const char* what;
  const char* store;
  const char* object;
  // Nonzero asks for the appendix line, as trailer does for the closing slot; both are written
  // only if the object names another one.
  int appendixHeader;
  int trailer;
  const char* alreadyReported;  // put into the done-object list first
  std::string output;
  // 1 means the object was found, even if it had nothing to list; 0 means the store or object is
  // missing, though the heading is still written.
  int result;
};

TEST_F(ObjectReportTest, WritesTheTablesOfWhatTheObjectNames) {
  const ObjectCase cases[] = {
      // Found in attribute order: a single value (rule A keeps "STREAM"
      // alone), the elements of a stream list (rule B adds the display
      // name, whatever the case of "STREAM"; blanks around an element do
      // not matter), then an attribute named like an object. S1 is listed
      // twice and reported once; B1 names itself (in either letter case, in
      // a stream list too), S6 and S7 stand in a value
      // that is no stream list, S9 is named only by S1: none is reported.
      {"references", "proc", "B1", 1, 1, nullptr,
       std::string(kHeading) + std::string(kAppendixLine) +
           object_table("S5", "STREAM", {row("Item model", "STREAM")}) + kS1Table +
           object_table("S2", "stream Vapour draw", {row("Item model", "stream")}) +
           object_table("S3", "STREAM Bottoms", {row("Pressure", "7")}) +
           object_table("S4", "S4", {row("Pressure", "8")}) + std::string(kTrailerLine),
       1},
      // S1 is first found through a single value, and keeps that label.
      {"label of the first finding", "proc", "B2", 0, 0, nullptr,
       std::string(kHeading) +
           object_table("S1", "STREAM", {row("Item model", "STREAM"), row("Next", "S9")}),
       1},
      {"a label is cut to 255 characters", "proc", "B4", 0, 0, nullptr,
       std::string(kHeading) + object_table("S8", "STREAM " + kLongDisplayName.substr(0, 248),
                                            {row("Item model", "STREAM")}),
       1},
      {"no references", "proc", "S3", 1, 1, nullptr, std::string(kHeading), 1},
      {"only reference already reported", "proc", "B3", 1, 1, "S4",
       std::string(kHeading) + std::string(kAppendixLine) + std::string(kTrailerLine), 1},
      {"missing object", "proc", "NOPE", 1, 1, nullptr, "", 0},
      {"missing store", "nostore", "B1", 1, 1, nullptr, "", 0},
      {"empty store name", "", "B1", 1, 1, nullptr, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    repgen::tav_gDone_obj_list_create();
    if (c.alreadyReported) host::list2_append_to_end(repgen::done_obj_list(), c.alreadyReported, 0);
    CapturedOutput captured;
    MessageCapture messages;
    EXPECT_EQ(repgen::rep_gen_report_object_htm(captured.out(), c.store, c.object,
                                                template_path().c_str(), c.appendixHeader,
                                                c.trailer),
              c.result);
    EXPECT_EQ(captured.text(), c.output);
    EXPECT_EQ(end_line_kept(kEarlierReport), "<earlier end line>");
    EXPECT_TRUE(messages.messages().empty());
  }
}

// The output collects the report in pieces; on return the caller's stream
// holds all of it, so that what the caller writes next comes after it.
TEST_F(ObjectReportTest, TheCallersStreamHoldsTheWholeReportOnReturn) {
  repgen::tav_gDone_obj_list_create();
  CapturedOutput captured;
  std::fputs("before\n", captured.file());
  EXPECT_EQ(repgen::rep_gen_report_object_htm(captured.out(), "proc", "B2",
                                              template_path().c_str(), 0, 0),
            1);
  // Goes straight to the FILE, past the ReportOutput. A piece still held back by the output would
  // land after this text and break the comparison.
  std::fputs("after\n", captured.file());
  EXPECT_EQ(captured.text(),
            "before\n" + std::string(kHeading) +
                object_table("S1", "STREAM", {row("Item model", "STREAM"), row("Next", "S9")}) +
                "after\n");
}

TEST_F(ObjectReportTest, AnUnreadableTemplateGivesEmptySlots) {
  CapturedOutput captured;
  EXPECT_EQ(repgen::rep_gen_report_object_htm(captured.out(), "proc", "B2",
                                              path("none.tpl").c_str(), 1, 1),
            1);
  // Appendix line, S1's heading, table head, two rows, table end and
  // trailer, each an empty text and a line feed.
  EXPECT_EQ(captured.text(), "\n\n\n\n\n\n\n");
  EXPECT_EQ(end_line_kept(kEarlierReport), "<earlier end line>");
}

// Both calls share the list made in SetUp. The first enters S1, so the second, with appendix line
// and trailer switched off, has only the heading to write.
TEST_F(ObjectReportTest, ReportsAnObjectOnceAcrossReports) {
  CapturedOutput first, second;
  repgen::rep_gen_report_object_htm(first.out(), "proc", "B2", template_path().c_str(), 0, 0);
  repgen::rep_gen_report_object_htm(second.out(), "proc", "B2", template_path().c_str(), 0, 0);
  EXPECT_EQ(first.text(), std::string(kHeading) + object_table("S1", "STREAM",
                                                              {row("Item model", "STREAM"),
                                                               row("Next", "S9")}));
  EXPECT_EQ(second.text(), std::string(kHeading));
}

TEST_F(ObjectReportTest, TheFileFormEmptiesTheFileAndEndsWithTheTrailer) {
  const std::string report = path("block.htm");
  testing_support::write_file(report, "an earlier report\n");
  MessageCapture messages;
  EXPECT_EQ(repgen::wrap_rep_gen_report_object_htm(report, "proc", "B1", template_path().c_str(),
                                                   0),
            1);
  EXPECT_EQ(testing_support::read_file(report),
            std::string(kHeading) + object_table("S5", "STREAM", {row("Item model", "STREAM")}) +
                kS1Table + object_table("S2", "stream Vapour draw", {row("Item model", "stream")}) +
                object_table("S3", "STREAM Bottoms", {row("Pressure", "7")}) +
                object_table("S4", "S4", {row("Pressure", "8")}) + std::string(kTrailerLine));
  EXPECT_EQ(end_line_kept(kEarlierReport), "<earlier end line>");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ObjectReportTest, TheFileFormSaysWhenItCannotOpenItsFile) {
  for (const std::string& report : {path("missing/block.htm"), std::string()}) {
    SCOPED_TRACE(report);
    MessageCapture messages;
    EXPECT_EQ(repgen::wrap_rep_gen_report_object_htm(report, "proc", "B1",
                                                     template_path().c_str(), 1),
              0);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"Can't open writer file"});
    EXPECT_EQ(end_line_kept(kEarlierReport), "<earlier end line>");
  }
  EXPECT_FALSE(testing_support::file_exists(path("missing")));
}

// Opening the template itself for writing would empty it before it is read.
TEST_F(ObjectReportTest, NeverWritesOverItsOwnTemplate) {
  const std::string before = testing_support::read_file(template_path());
  MessageCapture messages;
  EXPECT_EQ(repgen::wrap_rep_gen_report_object_htm(template_path(), "proc", "B1",
                                                   template_path().c_str(), 1),
            0);
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"Can't open writer file"});
  EXPECT_EQ(testing_support::read_file(template_path()), before);
}

// A missing object leaves no trace: no file, and a file that was there
// stays as it was.
TEST_F(ObjectReportTest, AMissingObjectInTheFileFormWritesNothing) {
  const std::string report = path("block.htm");
  EXPECT_EQ(repgen::wrap_rep_gen_report_object_htm(report, "proc", "NOPE",
                                                   template_path().c_str(), 1),
            0);
  EXPECT_FALSE(testing_support::file_exists(report));
  testing_support::write_file(report, "earlier");
  EXPECT_EQ(repgen::wrap_rep_gen_report_object_htm(report, "proc", "NOPE",
                                                   template_path().c_str(), 1),
            0);
  EXPECT_EQ(testing_support::read_file(report), "earlier");
  EXPECT_EQ(end_line_kept(kEarlierReport), "<earlier end line>");
}

TEST_F(ObjectReportTest, ANullStreamWritesNothing) {
  repgen::ReportOutput nowhere(nullptr);
  EXPECT_EQ(repgen::rep_gen_report_object_htm(nowhere, "proc", "B1", template_path().c_str(), 1,
                                              1),
            0);
  EXPECT_EQ(end_line_kept(kEarlierReport), "<earlier end line>");
}

}  // namespace
