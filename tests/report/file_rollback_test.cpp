#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

#include "report/file_rollback.h"
#include "support/test_support.h"

namespace {

using testing_support::TempDir;

// A call may be pointed at something that is no regular file (a device, a
// named pipe): undoing the call must not remove it.
TEST(FileRollback, LeavesWhatIsNoRegularFile) {
#ifdef _WIN32
  GTEST_SKIP() << "no named pipes in the file system here";
#else
  TempDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (bool append : {false, true}) {
    const repgen::FileRollback before(pipe, append);
    before.restore();
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo) << append;
  }
#endif
}

}  // namespace
