/*
 * Loads small costs reports from a temporary directory and compares the extracted sections with
 * the expected text byte for byte. A load has to succeed before the three write calls, which send
 * one section each to its own captured output. Unreadable files and the joining of directory and
 * file name are covered too.
 */
#include "report/costs_report_excerpts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using testing_support::CapturedOutput;

struct ExcerptCase {
  const char* what;
  std::string file;
  // Holds the start line but not the end line, as links does. A less-than sign directly before
  // base or meta is expected escaped.
  std::string preliminary;
  std::string links;
  // Begins with a BR line even when the file has no detail section. The start line and the line
  // after it are both left out.
  std::string detail;
};

TEST(CostsReportExcerpts, CopiesTheThreeMarkedSections) {
  // Longer than the 511 characters one case names, so reading a line in pieces would show as a
  // broken copy or a missed marker.
  const std::string longLine(1500, 'x');
  const ExcerptCase cases[] = {
      {"all three, markers anywhere in a line",
       "head\n<P>_PREL_START_</P>\nprel\n_PREL_END_\n_LINKS_START_ links\nlink\n_LINKS_END_\n"
       "x_TAV_START_x\nskipped\ndetail 1\ndetail 2\n_TAV_END_\nafter",
       "<P>_PREL_START_</P>\nprel\n", "_LINKS_START_ links\nlink\n", "<BR>\ndetail 1\ndetail 2\n"},
      {"no markers", "plain\n", "", "", "<BR>\n"},
      {"no end marker: to the end of the file, last line without line feed",
       "_LINKS_START_\na\nb", "", "_LINKS_START_\na\nb", "<BR>\n"},
      {"detail without end", "_TAV_START_\nskipped\nlast", "", "", "<BR>\nlast"},
      {"each section from the beginning, its first start line",
       "_LINKS_START_\nL\n_LINKS_END_\n_PREL_START_\nP\n_PREL_END_\n_PREL_START_\nQ\n", "_PREL_START_\nP\n",
       "_LINKS_START_\nL\n", "<BR>\n"},
      {"the end is looked for after the start line",
       "_PREL_START_ _PREL_END_\nnext\n_PREL_END_\n", "_PREL_START_ _PREL_END_\nnext\n", "",
       "<BR>\n"},
      {"the line after the detail start is left out whatever it holds",
       "_TAV_START_\n_TAV_END_\nd\n_TAV_END_\n", "", "", "<BR>\nd\n"},
      {"long lines are copied whole",
       "_LINKS_START_" + longLine + "\n" + longLine + "_LINKS_END_\n", "", "_LINKS_START_" + longLine + "\n",
       "<BR>\n"},
      {"a marker past the first 511 characters of a line",
       longLine + "_PREL_START_\n" + longLine + "\n_PREL_END_\n",
       longLine + "_PREL_START_\n" + longLine + "\n", "", "<BR>\n"},
      {"an empty file", "", "", "", "<BR>\n"},
      {"a start line that ends the file", "x\n_PREL_START_<meta", "_PREL_START_&lt;meta", "",
       "<BR>\n"},
      {"document tags in every line of a section, none across a line feed",
       "_LINKS_START_<base\n<meta>\n<\nmeta\n<META\n_LINKS_END_<meta\n", "",
       "_LINKS_START_&lt;base\n&lt;meta>\n<\nmeta\n&lt;META\n", "<BR>\n"},
  };
  testing_support::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::write_file(dir.file("costs.htm"), c.file);
    // A new object for each case, so an excerpt of the preceding file cannot pass for one of this
    // file.
    repgen::CostsReportExcerpts excerpts;
    ASSERT_TRUE(excerpts.load(dir.file("costs.htm")));
    CapturedOutput preliminary, links, detail;
    excerpts.write_preliminary(preliminary.out());
    excerpts.write_links(links.out());
    excerpts.write_detail(detail.out());
    EXPECT_EQ(preliminary.text(), c.preliminary);
    EXPECT_EQ(links.text(), c.links);
    EXPECT_EQ(detail.text(), c.detail);
  }
}

TEST(CostsReportExcerpts, AFileThatCannotBeReadHasNone) {
  testing_support::TempDir dir;
  repgen::CostsReportExcerpts excerpts;
  EXPECT_FALSE(excerpts.load(dir.file("missing.htm")));
  // A directory exists but is no readable file, so load must return false, whereas the empty file
  // above loads with success.
  EXPECT_FALSE(excerpts.load(dir.path().string()));
}

// The separator put in is the system's own: a backslash on Windows.
TEST(CostsReportPath, JoinsDirectoryAndFileName) {
#ifdef _WIN32
  const char* joined = "costs\\e101.htm";
#else
  const char* joined = "costs/e101.htm";
#endif
  // A trailing slash or backslash is kept on either system and an empty directory gets no
  // separator, so only the first row depends on the platform.
  const struct {
    const char* dir;
    const char* path;
  } cases[] = {
      {"costs", joined},
      {"costs/", "costs/e101.htm"},
      {"costs\\", "costs\\e101.htm"},
      {"", "e101.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(repgen::costs_report_path(c.dir, "e101.htm"), c.path) << c.dir;
}

}  // namespace
