#include <gtest/gtest.h>

#include <string>

#include "report/report_state.h"
#include "report/terminate_report.h"
#include "support/test_support.h"

namespace repgen {
namespace {

// A companion file of several megabytes, copied in large pieces, arrives
// whole and in order.
TEST(TerminateReport, JoinsACompanionOfManyPieces) {
  testing_support::TempDir dir;
  const std::string mainPath = dir.file("big.htm");
  std::string companion;
  for (int i = 0; companion.size() < 3'500'000; ++i)
    companion += "<TR><TD>row " + std::to_string(i) + "</TD></TR>\n";
  testing_support::write_file(mainPath, "<! TAV MANY FILE>\n");
  testing_support::write_file(dir.file("big.ht!"), companion);
  keep_items_end_line(mainPath, "<HR>\n");
  EXPECT_EQ(rep_gen_terminate_report(mainPath), 1);
  EXPECT_EQ(testing_support::read_file(mainPath), "<! TAV MANY FILE>\n<HR>\n" + companion);
  EXPECT_FALSE(testing_support::file_exists(dir.file("big.ht!")));
}

}  // namespace
}  // namespace repgen
