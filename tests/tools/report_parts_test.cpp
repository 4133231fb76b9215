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
  const std::vector<ReportPart> files =
      write_report_parts(folder / "report.html", folder / "parts", {perPart, 1000});
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].file, folder / "parts" / ("part-" + std::to_string(i + 1) + ".html"));
    EXPECT_TRUE(files[i].contentsBefore.empty());
    texts.push_back(read(files[i].file));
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

// The parts of a report cut with these limits, each as its text and the
// contents lines before it.
struct Part {
  std::string text;
  std::vector<std::size_t> contentsBefore;
  bool operator==(const Part&) const = default;
};
void PrintTo(const Part& part, std::ostream* out) {
  *out << testing::PrintToString(part.text) << " after " << testing::PrintToString(part.contentsBefore);
}

std::vector<Part> contents_parts(const std::string& report, PartLimits limits, const fs::path& folder) {
  fs::create_directories(folder / "parts");
  write(folder / "report.html", report);
  std::vector<Part> parts;
  for (const ReportPart& part : write_report_parts(folder / "report.html", folder / "parts", limits))
    parts.push_back({read(part.file), part.contentsBefore});
  return parts;
}

// A report's front as the default template writes it: the heading, the
// contents box with a line per item, then the first items.
std::string contents_line(int n) {
  return "<li><a href=\"#item-" + std::to_string(n) + "\">Item " + std::to_string(n) + "</a></li>\n";
}
const std::string kNav = "<nav class=\"contents\" id=\"contents\"><h2>P <span>S</span></h2>";
const std::string kFirstItem =
    "</ol></nav><!-- _PR_END_ -->\n<div class=\"items-start\" id=\"items\"></div>\n<BR><BR><HR><BR><BR>"
    "<p class=\"source\">S</p>\n\n</section><section class=\"item-box\"><h2 id=\"item-1\">1</h2><BR><BR></section>";
const std::string kSecondItem = "<section class=\"item-box\"><h2 id=\"item-2\">2</h2><BR><BR></body></html>";

TEST(ReportParts, CutsALongContentsBetweenItsLinesAndNumbersItOn) {
  testing_support::TempDir dir;
  // Five lines, two to a part; the list's own start (3) counts on.
  const std::string head = kHead + "\n<header class=\"report-head\"><h1>R</h1>\n<p>by <a href=\"x.html\">x</a></p>\n</header>\n";
  std::string lines[6];
  for (int n = 1; n <= 5; ++n) lines[n] = contents_line(n);
  const std::string report = head + kNav + "<ol class=\"c\"  start=\" +3\"><!-- _PR_START_ -->\n\n" + lines[1] +
                             lines[2] + lines[3] + lines[4] + lines[5] + kFirstItem + kSecondItem;
  const std::string reopened = kHead + kNav.substr(0, kNav.find("<h2>"));
  const std::vector<Part> expected{
      {head + kNav + "<ol class=\"c\"  start=\" +3\"><!-- _PR_START_ -->\n\n" + lines[1] + lines[2], {}},
      {reopened + "<ol start=\"5\" class=\"c\">" + lines[3] + lines[4], {2, 2, 2}},
      // The last part holds the rest of the contents and the first item.
      {reopened + "<ol start=\"7\" class=\"c\">" + lines[5] + kFirstItem, {4, 4, 4}},
      {kHead + kSecondItem, {}}};
  EXPECT_EQ(contents_parts(report, {1, 2}, dir.path()), expected);
}

TEST(ReportParts, ContentsIsCutOnlyWhereEveryOpenElementCanBeOpenedAgain) {
  const std::string l1 = contents_line(1), l2 = contents_line(2), l3 = contents_line(3);
  const std::string tail = "</section><section>x</body></html>";
  struct Case {
    std::string name;
    std::string front;              // after the body's start tag
    std::vector<Part> expected;     // the parts' texts after kHead
  };
  const std::vector<Case> cases{
      {"lines in the body, one link after a line break",
       "\n<a href=\"#a\">a</a><br>\n<a href='#b'>b</a><br>\n<A\nHREF=#c>c</A><br>\n" + tail,
       {{"\n<a href=\"#a\">a</a><br>\n<a href='#b'>b</a><br>\n", {}},
        {"<A\nHREF=#c>c</A><br>\n" + tail, {2}}}},
      {"a quoted \">\" and a line break within a tag opened again",
       "<div title=\"a>\nb\"><ul>\n" + l1 + l2 + l3 + "</ul></div>" + tail,
       {{"<div title=\"a>\nb\"><ul>\n" + l1 + l2, {}},
        {"<div title=\"a>\nb\"><ul>" + l3 + "</ul></div>" + tail, {2, 2, 2}}}},
      {"an entry left open ends at the next one; an element closed within another closes",
       "<ol><li><a href=\"#a\">a</a>\n<li><a href=\"#b\">b</a>\n<span><i></span>\n" + l3 + "</ol>" + tail,
       {{"<ol><li><a href=\"#a\">a</a>\n<li><a href=\"#b\">b</a>\n<span><i></span>\n", {}},
        {"<ol start=\"3\">" + l3 + "</ol>" + tail, {2, 2}}}},
      {"lines in a table", "<table>\n<tr><td><a href=\"#a\">a</a></td></tr>\n<tr><td><a href=\"#b\">b</a></td></tr>\n"
       "<tr><td><a href=\"#c\">c</a></td></tr>\n</table>" + tail, {}},
      {"a reversed list", "<ol reversed>\n" + l1 + l2 + l3 + "</ol>" + tail, {}},
      {"links that lead out of the page", "<ul>\n<li><a href=\"a.html#x\">a</a></li>\n<li><a href=\"b\">b</a></li>\n"
       "<li><a href=\"c\">c</a></li>\n</ul>" + tail, {}},
      {"lines in a comment", "<!--\n" + l1 + l2 + l3 + "-->" + tail, {}},
  };
  testing_support::TempDir dir;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::vector<Part> expected = cases[i].expected;
    for (Part& part : expected) part.text = kHead + part.text;
    EXPECT_EQ(contents_parts(kHead + cases[i].front, {5, 2}, dir.path() / std::to_string(i)), expected)
        << cases[i].name;
  }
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
