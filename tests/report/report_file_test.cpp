#include <gtest/gtest.h>

#include <string>

#include "report/report_file.h"
#include "support/test_support.h"

namespace repgen {
namespace {

// Text of every length, lines and bare texts mixed, written through pieces
// far smaller than the texts and far larger, arrives whole and in order.
TEST(ReportFile, PiecesArriveWholeAndInOrder) {
  testing_support::TempDir dir;
  for (std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, std::size_t{4096},
                                kReportFileBuffer}) {
    const std::string path = dir.file("pieces.htm");
    ReportFile file;
    ASSERT_TRUE(file.open(path, "w"));
    ASSERT_TRUE(file.give_buffer(pieceSize));
    std::string expected;
    for (int i = 0; expected.size() < 3'000'000; ++i) {
      const std::string text(static_cast<std::size_t>(i % 300), static_cast<char>('a' + i % 26));
      if (i % 3 == 0) {
        file.out().write_line(text);
        expected += text + "\n";
      } else {
        file.out().write_text(text);
        expected += text;
      }
    }
    EXPECT_TRUE(file.close());
    EXPECT_EQ(testing_support::read_file(path), expected) << "pieces of " << pieceSize;
  }
}

// A file opened to append keeps what it held; a write that cannot reach the
// device fails the close.
TEST(ReportFile, AppendsAndTellsAFailedWrite) {
  testing_support::TempDir dir;
  const std::string path = dir.file("more.htm");
  testing_support::write_file(path, "before\n");
  {
    ReportFile file;
    ASSERT_TRUE(file.open(path, "a"));
    ASSERT_TRUE(file.give_buffer(16));
    file.out().write_line("after");
    EXPECT_TRUE(file.close());
  }
  EXPECT_EQ(testing_support::read_file(path), "before\nafter\n");

  ReportFile full;
  ASSERT_TRUE(full.open("/dev/full", "w"));
  ASSERT_TRUE(full.give_buffer(16));
  for (int i = 0; i < 100; ++i) full.out().write_line("a line that will not fit");
  EXPECT_FALSE(full.close());
}

}  // namespace
}  // namespace repgen
