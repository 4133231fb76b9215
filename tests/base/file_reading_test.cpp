/*
 * Checks that read_rest appends all that is left in a stream to a text, first from files of chosen
 * sizes, then from a pipe filled by a second thread.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "base/file_reading.h"
#include "support/test_support.h"

namespace host {
namespace {

// The cycle of 23 does not divide 4096, so a block repeated, lost or swapped shows: byte 4096 is
// 'c' where byte 0 is 'a'.
std::string pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
  return text;
}

TEST(FileReading, ReadsFilesOfEverySizeWholeAfterWhatTheTextHeld) {
  testing_support::TempDir dir;
  for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 1000000u}) {
    const std::string path = dir.file("f" + std::to_string(size));
    testing_support::write_file(path, pattern(size));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string text = "kept";
    EXPECT_TRUE(read_rest(file, text));
    std::fclose(file);
    EXPECT_EQ(text, "kept" + pattern(size)) << size;
  }
}

// A stream of no known size (a pipe) is read on until it ends.
TEST(FileReading, ReadsAStreamOfUnknownSize) {
  std::FILE* file = nullptr;
  std::FILE* writeEnd = nullptr;
  ASSERT_TRUE(testing_support::open_pipe(file, writeEnd));
  const std::string sent = pattern(300000);
  // The text is more than a pipe usually holds, so writing it before reading would block; closing
  // this end is what lets read_rest finish.
  std::thread writer([&] {
    std::fwrite(sent.data(), 1, sent.size(), writeEnd);
    std::fclose(writeEnd);
  });
  std::string text;
  EXPECT_TRUE(read_rest(file, text));
  writer.join();
  std::fclose(file);
  EXPECT_EQ(text, sent);
}

}  // namespace
}  // namespace host
