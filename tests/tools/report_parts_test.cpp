// Cutting a finished report into parts to print one by one.
#include "print/report_parts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/test_support.h"

namespace repgen::print {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// The parts' texts, and that the folder holds them and nothing else.
std::vector<std::string> parts_of(const std::string& report, std::size_t perPart,
                                  const fs::path& folder) {
  fs::create_directories(folder / "parts");
  write(folder / "report.html", report);
  const std::vector<fs::path> files = write_report_parts(folder / "report.html", folder / "parts", perPart);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i], folder / "parts" / ("part-" + std::to_string(i + 1) + ".html"));
    texts.push_back(read(files[i]));
  }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder / "parts"),
                                                   fs::directory_iterator())),
            files.size());
  return texts;
}

const std::string kHead = "<!DOCTYPE html>\n<html><head><style>p { }</style></head>\n<BODY class=\"r\">";
// A report as the default template writes one: the heading, the contents,
// items that each open a section, then the heading again before the
// appendix's section and before each block's streams within it.
const std::string kCopy = "<!DOCTYPE html><html><head></head><body><header>h</header>";
const std::string kReport =
    kHead + "<header>h</header><nav>contents</nav>" +
    "</section><section class=\"item-box\">one<BR><BR>" +
    "</section><section class=\"item-box\">two<!-- <section> --><BR><BR>" +
    "</section><section class=\"item-box\">three<script>'<section>'</script><BR><BR>" + kCopy +
    "</section><section class=\"appendix-box\">streams" + kCopy + "block 1" + kCopy + "block 2" +
    kCopy + "block 3" + "<footer>end</footer></body></html>";

TEST(ReportParts, CutsAtSectionsAndHeadingCopiesEachPartWithTheHeadingAndTheSectionsOpen) {
  testing_support::TempDir dir;
  const std::string appendix = "<section class=\"appendix-box\">";
  const std::vector<std::string> expected{
      kHead + "<header>h</header><nav>contents</nav>" + "</section><section class=\"item-box\">one<BR><BR>" +
          "</section><section class=\"item-box\">two<!-- <section> --><BR><BR></section>",
      // The copy after the last item stays with it; the appendix opens a part.
      kHead + "<section class=\"item-box\">three<script>'<section>'</script><BR><BR>" + kCopy + "</section>",
      kHead + appendix + "streams" + kCopy + "block 1",
      kHead + appendix + kCopy + "block 2" + kCopy + "block 3" + "<footer>end</footer></body></html>"};
  EXPECT_EQ(parts_of(kReport, 2, dir.path()), expected);
}

TEST(ReportParts, AReportThatFitsOrHasNoBodyIsNotCut) {
  testing_support::TempDir dir;
  EXPECT_TRUE(parts_of(kReport, 20, dir.path() / "fits").empty());
  EXPECT_TRUE(parts_of("<section>a</section><section>b</section><section>c</section>", 1,
                       dir.path() / "bodiless")
                  .empty());
}

TEST(ReportParts, ATagAcrossTheBlocksReadIsFound) {
  testing_support::TempDir dir;
  // The second section's tag starts a few bytes before the first megabyte
  // ends, and a long comment crosses the second.
  const std::string head = "<html><body>";
  const std::string first = "<section>" + std::string((1 << 20) - 35, 'x') + "</section>";
  const std::string comment = "<!--" + std::string(1 << 20, '-') + "<section>-->";
  const std::string report = head + first + "<section>y" + comment + "z</section><section>w";
  const std::vector<std::string> expected{head + first, head + "<section>y" + comment + "z</section>",
                                          head + "<section>w"};
  EXPECT_EQ(parts_of(report, 1, dir.path()), expected);
}

TEST(ReportParts, ElementIdsAsTheAttributesSpellThem) {
  testing_support::TempDir dir;
  write(dir.path() / "a.html",
        "<h2 id=\"a/b c\">x</h2><p\nid='q'>id=\"not\"</p><p data-id=\"no\" class=\"id\"><i id=\"\"");
  std::unordered_set<std::string> ids{"before"};
  add_element_ids(dir.path() / "a.html", ids);
  EXPECT_EQ(ids, (std::unordered_set<std::string>{"before", "a/b c", "q", ""}));
}

}  // namespace
}  // namespace repgen::print
