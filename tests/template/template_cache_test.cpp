// A template read again (as every follow-up report of a multi-item report
// does) gives what a first reading gives: the heading with the date of the
// moment, the same slots, and the template as the file stands now.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "project/project_loader.h"
#include "support/test_support.h"
#include "template/template_parser.h"

namespace repgen {
namespace {

// Holds all that one reading gives, so the defaulted == checks it in one comparison. The result
// starts at -1, which differs from both expected results, 1 and 0.
struct Reading {
  int result = -1;
  std::string output;
  std::string objNameLine, tableRow, trailer;
  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reading& r) {
  return os << "{" << r.result << ", \"" << r.output << "\", \"" << r.objNameLine << "\", \""
            << r.tableRow << "\", \"" << r.trailer << "\"}";
}

Reading read_at(const std::string& path, const char* epoch) {
  // The epoch must be set before the reading, which puts the date into the output as it goes. The
  // template and the output are new in each call, so only what the reader itself keeps can pass
  // from one call to the next.
  testing_support::set_env("SOURCE_DATE_EPOCH", epoch);
  CReportTemplate t(path.c_str());
  testing_support::CapturedOutput captured;
  Reading r;
  r.result = rep_gen_read_template(t, captured.out());
  r.output = captured.text();
  r.objNameLine = t.ObjNameLine();
  r.tableRow = t.TableRow();
  r.trailer = t.Trailer();
  return r;
}

class TemplateCache : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::load_project(
        R"({"registry": {"program_name": "Estimator", "version": "9.2", "build": "1234"}})");
  }
  void TearDown() override { host::reset_host(); }
  // As a fixture member it is made before SetUp and goes after TearDown, so it spans every change
  // read_at makes to the variable.
  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
  testing_support::TempDir dir_;
};

const char* const kTemplate =
    "<P>Printed _DATE_ by _VERSION_</P>\n"
    "<P>plain</P>\n"
    "<H2>_OBJ_NAME_ _OBJ_DISP_NAME_</H2>\n"
    "<TABLE>\n<TR><TD>P</TD></TR>\n<TR A>\n<TD>_PROP_</TD>\n</TR>\n</TABLE>\n"
    "<P>end</P>\n";

TEST_F(TemplateCache, ReadingAgainGivesTheSameWithTheDateOfTheMoment) {
  const std::string path = dir_.file("template.htm");
  testing_support::write_file(path, kTemplate);
  // The line with _DATE_ is written with the date in place and gains a second line feed; its
  // _VERSION_ stays because the date marker alone decides that line. The object heading and the
  // table go into slots, so the output lacks them.
  const Reading expected{1,
                         "<P>Printed 2023-11-14 22:13:20 by _VERSION_</P>\n\n<P>plain</P>\n",
                         "<H2>_OBJ_NAME_ _OBJ_DISP_NAME_</H2>\n", "<TR A>\n<TD>_PROP_</TD>\n</TR>\n",
                         "<P>end</P>\n"};
  EXPECT_EQ(read_at(path, "1700000000"), expected);
  EXPECT_EQ(read_at(path, "1700000000"), expected);
  Reading later = expected;
  later.output = "<P>Printed 2023-11-14 22:14:20 by _VERSION_</P>\n\n<P>plain</P>\n";
  EXPECT_EQ(read_at(path, "1700000060"), later);

  // Another registry: the version text is the host's of the moment too.
  testing_support::load_project(R"({"registry": {"program_name": "Other", "version": "1"}})");
  const std::string versioned = dir_.file("versioned.htm");
  testing_support::write_file(versioned, "<P>_VERSION_</P>\n");
  EXPECT_EQ(read_at(versioned, "1700000000").output, "<P>Other 1(Build 1)</P>\n\n");
  testing_support::load_project(R"({"registry": {"program_name": "Other", "version": null}})");
  // The file and the epoch are those of the reading before, so only the registry can change the
  // text; with a null version just the program name is written.
  EXPECT_EQ(read_at(versioned, "1700000000").output, "<P>Other</P>\n\n");
}

TEST_F(TemplateCache, ATemplateChangedOnDiskIsReadAgain) {
  const std::string path = dir_.file("template.htm");
  testing_support::write_file(path, "<P>one</P>\n<H2>_OBJ_NAME_ A</H2>\n");
  EXPECT_EQ(read_at(path, "0").output, "<P>one</P>\n");
  // Same size, written at once: its times may not tell, its contents do.
  testing_support::write_file(path, "<P>two</P>\n<H2>_OBJ_NAME_ B</H2>\n");
  const Reading changed = read_at(path, "0");
  EXPECT_EQ(changed.output, "<P>two</P>\n");
  EXPECT_EQ(changed.objNameLine, "<H2>_OBJ_NAME_ B</H2>\n");

  std::filesystem::remove(path);
  // A file that is gone gives 0 and empty texts: contents kept from an earlier reading must not
  // stand in for it.
  EXPECT_EQ(read_at(path, "0"), (Reading{0, "", "", "", ""}));
  testing_support::write_file(path, "<P>three</P>\n");
  EXPECT_EQ(read_at(path, "0").output, "<P>three</P>\n");
}

// Template number n: its heading line and its object heading tell it.
std::string numbered(int n, bool heading) {
  // With n = 3 the heading is "<P>3</P>", which goes to the output; the other line holds
  // _OBJ_NAME_ and so ends up in ObjNameLine.
  std::string text = heading ? "<P>" : "<H2>_OBJ_NAME_ ";
  text += std::to_string(n);
  text += heading ? "</P>\n" : "</H2>\n";
  return text;
}

TEST_F(TemplateCache, TemplatesTakenInTurnKeepTheirOwnSlots) {
  std::string paths[6];
  for (int i = 0; i < 6; ++i) {
    paths[i] = dir_.file(std::to_string(i) + ".htm");
    testing_support::write_file(paths[i], numbered(i, true) + numbered(i, false));
  }
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 6; ++i) {
      // 5 and 6 share no factor, so each round reads all six templates once: 0 5 4 3 2 1, then 1 0
      // 5 4 3 2. A round thus opens with the template just read, while others come back only after
      // several different ones.
      const int n = (i * 5 + round) % 6;
      SCOPED_TRACE(n);
      const Reading r = read_at(paths[n], "0");
      EXPECT_EQ(r.output, numbered(n, true));
      EXPECT_EQ(r.objNameLine, numbered(n, false));
    }
}

// A record read into again, as the follow-up reports of a multi-item
// report share one, holds what a new record read from the same file holds:
// a slot that the template no longer fills is unfilled again, and a slot
// changed since the last reading (an unfilled slot asked for is filled with
// the empty text) is as the template has it again.
TEST_F(TemplateCache, ARecordReadAgainHoldsOnlyTheTemplatesSlots) {
  const std::string path = dir_.file("template.htm");
  testing_support::write_file(path, kTemplate);
  CReportTemplate kept(path.c_str());
  // Looked at without a change.
  const CReportTemplate& seen = kept;
  const auto expect_read_as_new = [&](const char* what) {
    SCOPED_TRACE(what);
    testing_support::CapturedOutput again, fresh;
    CReportTemplate made(path.c_str());
    ASSERT_EQ(rep_gen_read_template(kept, again.out()), 1);
    ASSERT_EQ(rep_gen_read_template(made, fresh.out()), 1);
    EXPECT_EQ(again.text(), fresh.text());
    for (int s = 0; s < CReportTemplate::kSlotCount; ++s) {
      const auto slot = static_cast<CReportTemplate::Slot>(s);
      EXPECT_EQ(seen.slot(slot).Assigned(), made.slot(slot).Assigned())
          << CReportTemplate::slot_name(slot);
      EXPECT_EQ(seen.slot(slot).Str(), made.slot(slot).Str()) << CReportTemplate::slot_name(slot);
    }
  };
  testing_support::CapturedOutput first;
  ASSERT_EQ(rep_gen_read_template(kept, first.out()), 1);
  EXPECT_EQ(seen.slot(CReportTemplate::kTrailer).Str(), "<P>end</P>\n");
  ASSERT_FALSE(seen.slot(CReportTemplate::kNoDataLine).Assigned());
  EXPECT_EQ(kept.NoDataLine(), "");
  expect_read_as_new("an unfilled slot asked for");
  kept.slot(CReportTemplate::kTrailer) = "changed";
  expect_read_as_new("a slot changed");
  expect_read_as_new("read again as it was");

  // Another template at the path, without the table and its trailer.
  testing_support::write_file(path, "<H2>_OBJ_NAME_ other</H2>\n<P>plain</P>\n");
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  expect_read_as_new("another template");
  EXPECT_EQ(seen.slot(CReportTemplate::kObjNameLine).Str(), "<H2>_OBJ_NAME_ other</H2>\n");
  EXPECT_FALSE(seen.slot(CReportTemplate::kTrailer).Assigned());
}

}  // namespace
}  // namespace repgen
