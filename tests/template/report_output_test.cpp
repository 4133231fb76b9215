#include "template/report_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/test_platform.h"

namespace repgen {
namespace {

using Stream = testing_support::MemoryStream;

// Text collects until a chunk is full or the output is flushed, moved over
// or goes; text filled in place joins the same chunks in order.
TEST(ReportOutput, HandsOverWholeChunksInOrder) {
  Stream stream;
  {
    ReportOutput out(stream.file());
    out.use_chunks_of(8);
    out.write_text("abc");
    out.write_line("de");
    EXPECT_EQ(stream.text(), "");
    out.chunk().append("fg");
    out.chunk_grown();
    EXPECT_EQ(stream.text(), "abcde\nfg");
    out.write_text("h");
    out.flush();
    EXPECT_EQ(stream.text(), "abcde\nfgh");
    out.write_text("i");
    // Taking another output's place hands over what this one held.
    out = ReportOutput(nullptr);
    EXPECT_EQ(stream.text(), "abcde\nfghi");
    out.write_text("dropped");
  }
  {
    ReportOutput out(stream.file());
    out.write_line("j");
  }
  EXPECT_EQ(stream.text(), "abcde\nfghij\n");
}

// A write that fails shows, also while its text was still held.
TEST(ReportOutput, TellsAFailedWrite) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::setvbuf(full, nullptr, _IONBF, 0);
  {
    ReportOutput out(full);
    out.write_line("never arrives");
    EXPECT_TRUE(out.failed());
  }
  std::fclose(full);
  Stream stream;
  ReportOutput good(stream.file());
  good.write_line("arrives");
  EXPECT_FALSE(good.failed());
  EXPECT_EQ(stream.text(), "arrives\n");
  ReportOutput nowhere(nullptr);
  nowhere.write_line("dropped");
  EXPECT_FALSE(nowhere.failed());
}

}  // namespace
}  // namespace repgen
