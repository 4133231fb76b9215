#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "base/file_reading.h"
#include "support/test_support.h"

namespace host {
namespace {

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
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string sent = pattern(300000);
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < sent.size()) {
      const ssize_t n = write(ends[1], sent.data() + done, sent.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(ends[1]);
  });
  std::FILE* file = fdopen(ends[0], "rb");
  ASSERT_NE(file, nullptr);
  std::string text;
  EXPECT_TRUE(read_rest(file, text));
  writer.join();
  std::fclose(file);
  EXPECT_EQ(text, sent);
}

}  // namespace
}  // namespace host
