/*
 * Checks how a value cell turns into links. LinkLine is tested alone first: it cuts the link line
 * at its markers, and link_cell fills it once per comma-separated element, with the element as
 * target and its display name as text. The LinkRows tests run the whole table writer, where the
 * kind of attribute, the makeLinks flag and the objects in the store decide between links and
 * plain text.
 */
#include "tables/value_links.h"

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace repgen {
namespace {

using testing_support::load_project;

const char* const kNames =
    R"("display_names": {"S1": "Feed to column", "S2": "Reflux", "AB-123": "Block 123"})";

// A link of the fixture's link line.
std::string link(std::string_view dest, std::string_view text) {
  // The newline belongs to the link line and stays in the cell, so in a joined cell the comma
  // follows it.
  return "<!--_TABLE_VALUE_LINK_--><a href=\"#" + std::string(dest) + "\">" + std::string(text) +
         "</a>\n";
}

TEST(LinkLine, SplitsAtDestAndTheFirstValueAfterIt) {
  load_project("{" + std::string(kNames) + "}");
  struct Case {
    std::string line, value;
    bool usable;
    std::string cell;
  } cases[] = {
      {"<a href=\"#_DEST_\">_VALUE_</a>\n", "S1", true, "<a href=\"#S1\">Feed to column</a>\n"},
      {"[_DEST_|_VALUE_]", "S1,S2", true, "[S1|Feed to column],[S2|Reflux]"},
      // Blanks stay part of the elements; empty elements give empty links.
      {"[_DEST_|_VALUE_]", " S1,,S2,", true, "[ S1| S1],[|],[S2|Reflux],[|]"},
      // A "_VALUE_" before "_DEST_" is copied like any other text.
      {"_VALUE_[_DEST_|_VALUE_]_DEST_", "S2", true, "_VALUE_[S2|Reflux]_DEST_"},
      {"[_DEST_]", "S1", false, ""},
      {"[_VALUE_|_DEST_]", "S1", false, ""},
      {"", "S1", false, ""},
  };
  for (const auto& c : cases) {
    LinkLine links(c.line);
    EXPECT_EQ(links.usable(), c.usable) << c.line;
    if (c.usable) {
      EXPECT_EQ(links.link_cell(c.value), c.cell) << c.line;
    }
  }
}

struct CellCase {
  const char* value;  // JSON
  int makeLinks;
  std::string cell;
};

class LinkRows : public TableTest {
protected:
  // Each case as the value of B1's only attribute, and the row it gives.
  void expect_cells(std::string_view attribute, const std::vector<CellCase>& cases) {
    for (const auto& c : cases) {
      // B1 is in each case, so without a fresh done list only the first would give a table.
      tav_gDone_obj_list_create();
      load_project(R"({"stores": {"proc": {
        "B1": {"attributes": {")" +
                   std::string(attribute) + "\": " + c.value + R"(}},
        "AB-12": {}, "ABC123": {}, "-ABCDE": {}, "AB-123": {}, "S1": {}, "S-1": {}}}, )" +
                   kNames + "}");
      EXPECT_EQ(tables({"B1"}, {}, c.makeLinks),
                table_of("B1", "B1", {std::string(attribute) + "|" + c.cell + "|"}))
          << c.value << " makeLinks " << c.makeLinks;
    }
  }
};

// AB-12, ABC123 and -ABCDE are in the store yet stay plain, while AB-123 is linked; AB-124 has the
// same shape but is not stored. A list is judged differently: AB-1,Q is linked though neither
// element is stored, but X,Y is not.
TEST_F(LinkRows, OrdinaryRowsTakeTheStricterTest) {
  expect_cells("X", {
                        {R"("AB-12")", 1, "AB-12"},
                        {R"("ABC123")", 1, "ABC123"},
                        {R"("-ABCDE")", 1, "-ABCDE"},
                        {R"("AB-123")", 1, link("AB-123", "Block 123")},
                        {R"("AB-123  ")", 1, link("AB-123", "Block 123")},
                        {R"("AB-124")", 1, "AB-124"},
                        {R"("AB-123")", 0, "Block 123"},
                        {R"("AB-1,Q")", 1, link("AB-1", "AB-1") + "," + link("Q", "Q")},
                        {R"("AB-123,")", 1, link("AB-123", "Block 123") + "," + link("", "")},
                        {R"("AB-1,Q")", 0, "AB-1,Q"},
                        {R"("X,Y")", 1, "X,Y"},
                    });
}

// Short targets such as S1 and S-1 are linked here, but a single one must still be in the store:
// S9 is not and stays plain.
TEST_F(LinkRows, StreamRowsLinkEveryTarget) {
  expect_cells(
      "Feed", {
                  {R"(["S1", "S2"])", 1, link("S1", "Feed to column") + "," + link("S2", "Reflux")},
                  {R"(["S1", "S2"])", 0, "Feed to column,Reflux"},
                  {R"("S1")", 1, link("S1", "Feed to column")},
                  {R"("S-1")", 1, link("S-1", "S-1")},
                  {R"("S9")", 1, "S9"},
              });
}

TEST_F(LinkRows, LinkLineWithoutItsMarkersMakesNoLinks) {
  // An empty line, one with _VALUE_ only before _DEST_, and one without _VALUE_. The rows then
  // look as they do with makeLinks 0, display names included.
  for (const char* line : {"", "<a href=\"#_VALUE_\">_DEST_</a>\n", "<a>_DEST_</a>\n"}) {
    set(CReportTemplate::kValueLinkLine, line);
    tav_gDone_obj_list_create();
    load_project(R"({"stores": {"proc": {
      "B1": {"attributes": {"X": "AB-123", "Feed": ["S1", "S2"]}}, "AB-123": {}}}, )" +
                 std::string(kNames) + "}");
    EXPECT_EQ(tables({"B1"}, {}, 1),
              table_of("B1", "B1", {"Feed|Feed to column,Reflux|", "X|Block 123|"}))
        << line;
  }
}

}  // namespace
}  // namespace repgen
