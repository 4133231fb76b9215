#include "template/marker.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "template/report_template.h"

namespace repgen {
namespace {

struct ReplaceCase {
  const char* what;
  std::string text;
  std::string marker;
  std::string value;
  std::string expected;
  int result;
};

TEST(ReplaceMarker, ReplacesTheFirstOccurrenceOnly) {
  const std::string longValue(10000, 'v');
  const ReplaceCase cases[] = {
      {"no marker", "<TD>value</TD>", "_PROP_", "x", "<TD>value</TD>", 0},
      {"empty text", "", "_PROP_", "x", "", 0},
      {"letter case counts", "<TD>_prop_</TD>", "_PROP_", "x", "<TD>_prop_</TD>", 0},
      {"twice", "<TD>_PROP_</TD><TD>_PROP_</TD>\n", "_PROP_", "Flow",
       "<TD>Flow</TD><TD>_PROP_</TD>\n", 1},
      {"empty value joins both sides", "a_VALUE_b", "_VALUE_", "", "ab", 1},
      {"at the start", "_PROP_ rest", "_PROP_", "P", "P rest", 1},
      {"at the end", "head _PROP_", "_PROP_", "P", "head P", 1},
      {"the whole text", "_PROP_", "_PROP_", "P", "P", 1},
      {"value far longer than the text", "<TD>_VALUE_</TD>", "_VALUE_", longValue,
       "<TD>" + longValue + "</TD>", 1},
  };
  for (const ReplaceCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(rep_gen_replace_marker(text, c.marker, c.value), c.result) << c.what;
    EXPECT_EQ(text, c.expected) << c.what;
  }
}

// The first place, found as a search of the whole text finds it, in texts
// of every length up to and past 32 bytes (one and two runs of sixteen
// places, and the overlapping last run), with the marker at every place or
// none, among lookalikes that share its first and last byte, its first
// bytes, or hold it cut short; markers of one, two and many bytes.
TEST(ReplaceMarker, FindsTheFirstPlaceInTextsOfEveryLength) {
  const std::string markers[] = {"_", "__", "_X_", "_TARGET_TABLE_", "_OBJ_DISP_NAME_XYZ_"};
  const std::string fillers[] = {"_", "a", "_T", "_TARGET_", "_TARGE_TABLE_", "__TARGET_TABLE"};
  for (const std::string& marker : markers)
    for (const std::string& filler : fillers)
      for (std::size_t size = 0; size <= 70; ++size)
        for (std::size_t at = 0; at <= size + 1; ++at) {
          std::string text;
          while (text.size() < size) text += filler;
          text.resize(size);
          // at == size + 1: no marker put in.
          if (at <= size) text.insert(at, marker);
          const std::size_t expectedAt = text.find(marker);
          std::string expected = text;
          if (expectedAt != std::string::npos) expected.replace(expectedAt, marker.size(), "#");
          EXPECT_EQ(rep_gen_replace_marker(text, marker, "#"),
                    expectedAt == std::string::npos ? 0 : 1);
          ASSERT_EQ(text, expected) << marker << " in " << size << " bytes of " << filler
                                    << " at " << at;
        }
}

TEST(ReplaceMarker, LaterSearchesSeeEarlierValues) {
  std::string text = "<TD>_PROP_</TD><TD>_VALUE_</TD>";
  EXPECT_EQ(rep_gen_replace_marker(text, "_PROP_", "holds _VALUE_"), 1);
  EXPECT_EQ(rep_gen_replace_marker(text, "_VALUE_", "42"), 1);
  // The first "_VALUE_" is now the one brought in by the earlier value, so 42 lands there and the
  // slot's own marker stays unfilled.
  EXPECT_EQ(text, "<TD>holds 42</TD><TD>_VALUE_</TD>");
}

// The two rules side by side on the same slot: filling first occurrences
// searches the text as it stands, so a value that holds a later marker takes
// that marker's value; filling every occurrence searches only the prototype.
TEST(MarkerFilling, TheTwoRulesDifferOnlyWhereTheyShould) {
  // "_MISSING_" is given no value and stays in both results; "_NOT_THERE_" has no place in the
  // slot, so its value goes nowhere.
  const std::string slot = "<A>_P_</A><B>_V_</B><C>_P_</C>_MISSING_";
  const std::initializer_list<MarkerValue> markers = {
      {"_P_", "holds _V_"}, {"_V_", "42"}, {"_NOT_THERE_", "dropped"}};
  EXPECT_EQ(fill_first_occurrences(slot, markers),
            "<A>holds 42</A><B>_V_</B><C>_P_</C>_MISSING_");
  EXPECT_EQ(fill_every_occurrence(slot, markers),
            "<A>holds _V_</A><B>42</B><C>holds _V_</C>_MISSING_");
  EXPECT_EQ(fill_first_occurrences("", markers), "");
  EXPECT_EQ(fill_first_occurrences(slot, {}), slot);
}

// The value points into the string being edited, so its characters must be read before the edit
// moves or overwrites them.
TEST(ReplaceMarker, ValueMayViewTheTextItself) {
  std::string text = "ab_X_cd";
  EXPECT_EQ(rep_gen_replace_marker(text, "_X_", std::string_view(text).substr(0, 2)), 1);
  EXPECT_EQ(text, "ababcd");
}

TEST(ReplaceMarker, UnfilledSlotWrittenAsALineGivesOneLineFeed) {
  CReportTemplate reportTemplate(nullptr);
  std::string work = reportTemplate.TableRow();
  // A template that was never read has an empty row, so there is no marker to find, yet writing
  // the row as a line still adds the line feed.
  EXPECT_EQ(rep_gen_replace_marker(work, "_PROP_", "Flow"), 0);
  testing_support::CapturedOutput captured;
  captured.out().write_line(work);
  EXPECT_EQ(captured.text(), "\n");
}

}  // namespace
}  // namespace repgen
