#include "base/watched_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

using host::WatchedFile;
using testing_support::TempDir;
using testing_support::write_file;

// The result of one look at the file, and the text it gave.
struct Look {
  WatchedFile::Status status;
  std::string text;
  bool operator==(const Look&) const = default;
};

Look look(WatchedFile& file, const std::string& path) {
  std::string text = "(untouched)";
  const WatchedFile::Status status = file.refresh(path, text);
  return {status, text};
}

std::ostream& operator<<(std::ostream& os, const Look& l) {
  return os << "{" << l.status << ", \"" << l.text << "\"}";
}

TEST(WatchedFile, ReadOnlyWhenChanged) {
  TempDir dir;
  const std::string path = dir.file("data");
  WatchedFile file;
  write_file(path, "first");
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kChanged, "first"}));
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kUnchanged, "(untouched)"}));

  // Written again at once with the same size: the file's times may not have
  // moved, so the contents decide.
  write_file(path, "other");
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kChanged, "other"}));
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kUnchanged, "(untouched)"}));

  // The same contents with a later modification time count as a change.
  const auto before = std::filesystem::last_write_time(path);
  std::filesystem::last_write_time(path, before + std::chrono::seconds(5));
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kChanged, "other"}));

  // Another file put in its place.
  const std::string other = dir.file("other");
  write_file(other, "fresh");
  std::filesystem::rename(other, path);
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kChanged, "fresh"}));

  // A longer text.
  write_file(path, "fresh and longer");
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kChanged, "fresh and longer"}));
}

TEST(WatchedFile, UnreadableFiles) {
  TempDir dir;
  const std::string path = dir.file("data");
  WatchedFile file;
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kUnreadable, "(untouched)"}));
  EXPECT_EQ(look(file, dir.path().string()), (Look{WatchedFile::kUnreadable, "(untouched)"}));

  write_file(path, "text");
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kChanged, "text"}));
  std::filesystem::remove(path);
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kUnreadable, "(untouched)"}));
  // Back again with the same contents: read anew, since nothing was kept.
  write_file(path, "text");
  EXPECT_EQ(look(file, path), (Look{WatchedFile::kChanged, "text"}));
}

TEST(WatchedFile, PathsNameTheirFile) {
  TempDir a, b;
  write_file(a.file("data"), "in a");
  write_file(b.file("data"), "in b");
  WatchedFile file;
  EXPECT_EQ(look(file, a.file("data")), (Look{WatchedFile::kChanged, "in a"}));
  EXPECT_EQ(look(file, b.file("data")), (Look{WatchedFile::kChanged, "in b"}));
  // A relative path is the file in the current directory.
  {
    testing_support::ChangeDir here(a.path());
    EXPECT_EQ(look(file, "data"), (Look{WatchedFile::kChanged, "in a"}));
  }
  {
    testing_support::ChangeDir here(b.path());
    EXPECT_EQ(look(file, "data"), (Look{WatchedFile::kChanged, "in b"}));
  }
  file.reset();
  EXPECT_EQ(look(file, b.file("data")), (Look{WatchedFile::kChanged, "in b"}));
}

}  // namespace

// Within one scope a cache answers from its first look, as one version of
// the file; the next scope, and a call outside any, see the file as it is.
TEST(FileCache, LooksOnceWithinAScope) {
  TempDir dir;
  const std::string path = dir.file("data");
  const std::string other = dir.file("other");
  write_file(path, "first");
  write_file(other, "second");
  host::FileCache<std::string> cache;
  int made = 0;
  const auto get = [&](const std::string& p) -> std::string {
    const std::string* value =
        cache.get(p, [&made](std::string text) { ++made; return std::make_unique<std::string>(text); });
    return value ? *value : "(none)";
  };
  {
    const host::InputsReadOnce report;
    EXPECT_EQ(get(path), "first");
    write_file(path, "changed");
    std::filesystem::remove(other);
    {
      const host::InputsReadOnce nested;  // a follow-up report within the report
      EXPECT_EQ(get(path), "first");
    }
    EXPECT_EQ(get(path), "first");
    EXPECT_EQ(made, 1);
    // Another path is looked at afresh, within the scope too.
    EXPECT_EQ(get(other), "(none)");
  }
  EXPECT_EQ(get(path), "changed");
  {
    const host::InputsReadOnce next;
    EXPECT_EQ(get(path), "changed");
    std::filesystem::remove(path);
    EXPECT_EQ(get(path), "changed");
  }
  EXPECT_EQ(get(path), "(none)");
  EXPECT_EQ(made, 2);
}
