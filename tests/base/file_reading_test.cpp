#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "base/file_reading.h"
#include "support/test_support.h"

namespace host {
namespace {

std::string pattern(std::size_t size, std::size_t shift = 0) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i + shift) % 23);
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

// Sends text through a pipe while read reads the pipe's read end.
template <class Read>
void read_through_pipe(const std::string& sent, Read read) {
  std::FILE* file = nullptr;
  std::FILE* writeEnd = nullptr;
  ASSERT_TRUE(testing_support::open_pipe(file, writeEnd));
  std::thread writer([&] {
    std::fwrite(sent.data(), 1, sent.size(), writeEnd);
    std::fclose(writeEnd);
  });
  read(file);
  writer.join();
  std::fclose(file);
}

// A stream of no known size (a pipe) is read on until it ends.
TEST(FileReading, ReadsAStreamOfUnknownSize) {
  const std::string sent = pattern(300000);
  std::string text;
  read_through_pipe(sent, [&](std::FILE* file) { EXPECT_TRUE(read_rest(file, text)); });
  EXPECT_EQ(text, sent);
}

// One room for file after file: each read gives that file alone, whether the
// room is larger than the file (left from a larger one) or must grow, a
// file that fills the room exactly included.
TEST(FileReading, ARoomKeptFromFileToFileHoldsEachFileAlone) {
  testing_support::TempDir dir;
  ReadRoom room;
  EXPECT_EQ(room.text(), "");
  for (std::size_t size : {5000u, 0u, 16383u, 16384u, 16385u, 3u, 1000000u, 70000u, 1u}) {
    const std::string path = dir.file("f" + std::to_string(size));
    testing_support::write_file(path, pattern(size, size));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(room.read_rest(file));
    std::fclose(file);
    EXPECT_EQ(room.text(), pattern(size, size)) << size;
  }
  room.keep_at_most(1 << 20);
  EXPECT_EQ(room.text(), "");

  // A read that fails (a folder opened as a file) leaves no text.
  std::FILE* folder = std::fopen(dir.path().string().c_str(), "rb");
  if (folder) {
    EXPECT_FALSE(room.read_rest(folder));
    std::fclose(folder);
    EXPECT_EQ(room.text(), "");
  }

  const std::string sent = pattern(300000);
  read_through_pipe(sent, [&](std::FILE* file) { EXPECT_TRUE(room.read_rest(file)); });
  EXPECT_EQ(room.text(), sent);
}

}  // namespace
}  // namespace host
