/*
 * Checks the rules that turn a parameter's name and raw value text into what a report shows: the
 * value, its unit and whether it is shown at all. The trims edit their arguments in place, so
 * their tests compare both the return value and the strings left behind. Words in the name decide
 * how a value's line feeds are read. The last test runs the copying trim and the view trim over
 * the same texts to keep the two in step.
 */
#include "tables/value_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace repgen {
namespace {

struct TrimValueCase {
  const char* name;
  const char* value;
  int shown;
  const char* valueAfter;
  const char* unitAfter;
};

class TrimValue : public ::testing::TestWithParam<TrimValueCase> {};

TEST_P(TrimValue, SplitsValueAndUnit) {
  const auto& c = GetParam();
  // The unit starts as "before" so that a name that leaves it alone can be told from one that
  // empties it: "OBJECT NAME" keeps "before", while "Design pressure" with "150" ends with "".
  std::string value = c.value, unit = "before";
  EXPECT_EQ(TavUtilTrimValue(c.name, value, unit), c.shown);
  EXPECT_EQ(value, c.valueAfter);
  EXPECT_EQ(unit, c.unitAfter);
}

// For a plain name the second line decides: a text that strtod reads to its end, such as "20",
// gives 0, and a word such as "PSIG" gives 1. A third line gives 0 as well. Feed is read as a list
// instead, joined by commas and left without a unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimValue,
    ::testing::Values(
        // "object name" and message names leave both texts alone.
        TrimValueCase{"OBJECT NAME", "x\ny", 0, "x\ny", "before"},
        TrimValueCase{"Warning 1", "a\nb\nc\nd\ne", 1, "a\nb\nc\nd\ne", "before"},
        TrimValueCase{"Sizing Calculation(s)", "1\n2", 1, "1\n2", "before"},
        TrimValueCase{"Design pressure", "150", 1, "150", ""},
        TrimValueCase{"Design pressure", "150\nPSIG", 1, "150", "PSIG"},
        TrimValueCase{"Stage count", "10\n20", 0, "10", "20"},
        // strtod does not consume a trailing blank, but skips a leading one.
        TrimValueCase{"Stage count", "10\n20 ", 1, "10", "20 "},
        TrimValueCase{"Stage count", "10\n 20", 0, "10", " 20"},
        TrimValueCase{"Weight", "5\n", 1, "5", ""},
        TrimValueCase{"Weight", "1\n2\n3", 0, "1", "2\n3"},
        TrimValueCase{"Notes", "a\nb\nc", 0, "a", "b\nc"},
        TrimValueCase{"Feed", "S1\nS2\nS3", 1, "S1,S2,S3", ""}));

TEST(TrimValue, CutsTheUnitToItsFirst254Characters) {
  std::string value = "1\n" + std::string(300, 'u'), unit;
  EXPECT_EQ(TavUtilTrimValue("Flow", value, unit), 1);
  EXPECT_EQ(unit, std::string(254, 'u'));
  // A third line stays a third line even behind a long second one.
  value = "1\n" + std::string(300, 'u') + "\nthird";
  // The line feed before "third" lies 300 characters into the rest, past the cut at 254. The lines
  // must be counted in the uncut text, or this would return 1 like the call above.
  EXPECT_EQ(TavUtilTrimValue("Flow", value, unit), 0);
}

// The width counts the text alone, not the two blanks that open a continued line: 100 letters at
// width 48 give pieces of 48, 48 and 4. A width of 0 or less turns wrapping off.
TEST(TrimSlot, NormalisesAndWraps) {
  struct Case {
    std::string in;
    int width;
    std::string out;
  } cases[] = {
      {"  DESIGN PRESSURE ", 48, "Design pressure"},
      {"\tflow\t", 48, "Flow"},
      {"", 48, ""},
      {std::string(48, 'a'), 48, "A" + std::string(47, 'a')},
      {std::string(49, 'a'), 48, "A" + std::string(47, 'a') + "\n  a"},
      {std::string(100, 'b'), 48,
       "B" + std::string(47, 'b') + "\n  " + std::string(48, 'b') + "\n  " + std::string(4, 'b')},
      {std::string(60, 'c'), 0, "C" + std::string(59, 'c')},
      {std::string(60, 'c'), -5, "C" + std::string(59, 'c')},
  };
  for (auto& c : cases) {
    std::string name = c.in;
    EXPECT_EQ(TavUtilTrimSlot(name, c.width), 1);
    EXPECT_EQ(name, c.out) << "input: " << c.in;
  }
}

TEST(IsDouble, WholeTextMustBeANumber) {
  struct Case {
    const char* text;
    int result;
    double number;
  } cases[] = {
      {"42", 1, 42},      {"1.5e3", 1, 1500},  {"  7", 1, 7},   {"-0.25", 1, -0.25},
      {"0x10", 1, 16},    {"7 ", 0, 7},        {"1,5", 0, 1},   {"abc", 0, 0},
  };
  for (auto& c : cases) {
    // -99 is none of the expected numbers, so it shows whether the number was written. A text read
    // in part still writes that part: "1,5" returns 0 but leaves 1.
    double n = -99;
    EXPECT_EQ(TavUtilIsDouble(c.text, &n), c.result) << c.text;
    EXPECT_DOUBLE_EQ(n, c.number) << c.text;
  }
  for (const char* untouched : {"", "   ", "\t\n", "\x80\x90"}) {
    double n = -99;
    EXPECT_EQ(TavUtilIsDouble(untouched, &n), 0);
    EXPECT_EQ(n, -99) << "number must not be touched";
  }
}

// The classes overlap: a sizing note is also a note, and one name can be warning and error at
// once. The "(s)" belongs to the keyword, so "Sizing notes" is only a note.
TEST(NameTests, KeywordsIgnoreLetterCase) {
  EXPECT_TRUE(slot_is_note("Notes"));
  EXPECT_TRUE(slot_is_sizing_note("sizing note(s) 2"));
  EXPECT_TRUE(slot_is_note("sizing note(s) 2"));
  EXPECT_FALSE(slot_is_sizing_note("Sizing notes"));
  EXPECT_TRUE(slot_is_note("Sizing notes"));
  EXPECT_TRUE(slot_is_error("Errors"));
  EXPECT_TRUE(slot_is_warning("warning and error"));
  EXPECT_TRUE(slot_is_error("warning and error"));
  EXPECT_TRUE(slot_is_sizing_calc("Sizing Calculation(s)"));
  EXPECT_FALSE(slot_is_sizing_calc("Sizing Calculations"));
}

TEST(LinkTarget, CommaAlwaysLinksOtherwiseTheStoreDecides) {
  // The project must be loaded first because the lookup of "S-101" reads its stores.
  testing_support::load_project(R"({"stores":{"proc":{"S-101":{}}}})");
  EXPECT_EQ(value_is_link_target("nowhere", "a,b"), 1);
  EXPECT_EQ(value_is_link_target("proc", "S-101"), 1);
  EXPECT_EQ(value_is_link_target("proc", "S-102"), 0);
}

TEST(TrimTrailingBlanks, RemovesSpacesAndTabsAtTheEnd) {
  std::string a = "x y \t ", b = " \t\t ", c;
  trim_trailing_blanks(a);
  trim_trailing_blanks(b);
  trim_trailing_blanks(c);
  EXPECT_EQ(a, "x y");
  EXPECT_EQ(b, "");
  EXPECT_EQ(c, "");
}

// The trim told on a view agrees with the trim of a copy, for every shape and
// values built from the pieces that matter (line feeds, a number or a word on
// the second line, a second line longer than the unit's cut); only a stream
// value with line feeds needs the copy.
TEST(TrimViewAs, AgreesWithTheTrimOfACopy) {
  // Three picks from seven pieces give 343 values; the empty piece brings in the shorter ones,
  // such as "150" alone.
  const std::string pieces[] = {"", "150", "\n", "PSIG", "1e3", " ", std::string(300, 'u')};
  std::vector<std::string> values;
  for (const std::string& a : pieces)
    for (const std::string& b : pieces)
      for (const std::string& c : pieces) values.push_back(a + b + c);
  for (ValueShape shape :
       {ValueShape::kHidden, ValueShape::kWhole, ValueShape::kStream, ValueShape::kLines}) {
    for (const std::string& value : values) {
      SCOPED_TRACE(value);
      std::string copy = value, unit;
      const int shown = trim_value_as(shape, copy, unit);
      const std::optional<TrimmedView> view = trim_view_as(shape, value);
      // Joining a stream's lines puts commas where the line feeds were, and a view can only point
      // at characters that already exist, so it has to decline.
      const bool changesCharacters =
          shape == ValueShape::kStream && value.find('\n') != std::string::npos;
      ASSERT_EQ(view.has_value(), !changesCharacters);
      if (!view) continue;
      EXPECT_EQ(view->shown, shown);
      EXPECT_EQ(view->value, copy);
      EXPECT_EQ(view->unit, unit);
    }
  }
}

}  // namespace
}  // namespace repgen
