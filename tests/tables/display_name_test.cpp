/*
 * Checks how names are replaced by the display names of a project, alone and in comma-separated
 * lists. The fixture loads a small project before each test and resets the host after it, so no
 * test sees another's names. The same rules are then tried through the copying function, through
 * the view, on long input and with one string as both input and output.
 */
#include "tables/display_name.h"

#include <gtest/gtest.h>

#include "project/project_loader.h"
#include "support/test_support.h"

namespace repgen {
namespace {

class DisplayName : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::load_project(
        R"({"display_names": {"S1": "Feed Stream", "B1": "Reactor", "LONG": ")" +
        std::string(1000, 'L') + R"("}})");
  }
  void TearDown() override { host::reset_host(); }
};

struct DisplayCase {
  std::string name;
  std::string before;  // what out holds before the call
  std::string expected;
};

TEST_F(DisplayName, NamesAndLists) {
  // Only a comma separates names: "S1;B1" is one unknown name and comes back unchanged. Spaces are
  // not trimmed, empty items keep their commas, and an empty name leaves out untouched.
  const DisplayCase cases[] = {
      {"", "kept as it was", "kept as it was"},
      {"S9", "earlier text", "S9"},
      {"S1", "earlier text", "Feed Stream"},
      {"LONG", "", std::string(1000, 'L')},
      {"S1,S2", "", "Feed Stream,S2"},
      {"S2,B1", "", "S2,Reactor"},
      {"S1;B1", "", "S1;B1"},
      {"S1 B1\tS2|B1", "", "S1 B1\tS2|B1"},
      {"S1,,B1", "", "Feed Stream,,Reactor"},
      {" S1,B1 ", "", " S1,B1 "},
      {"S1,", "", "Feed Stream,"},
      {",", "earlier text", ","},
  };
  for (const DisplayCase& c : cases) {
    std::string out = c.before;
    rep_gen_display_name(c.name, out);
    EXPECT_EQ(out, c.expected) << "name \"" << c.name << "\"";
  }
}

// The view gives what rep_gen_display_name gives into an empty text.
TEST_F(DisplayName, ViewsAgreeWithTheCopies) {
  for (const std::string name : {"", "S9", "S1", "s1", "LONG", "S1,S2", "S1,", ",", " S1,B1 "}) {
    // The copy starts empty because an empty name leaves it alone; the view must then be empty
    // too, whatever scratch held.
    std::string copy, scratch = "earlier text";
    rep_gen_display_name(name, copy);
    EXPECT_EQ(display_name_view(name, scratch), copy) << "name \"" << name << "\"";
  }
}

TEST_F(DisplayName, LongListsComeBackWhole) {
  std::string names;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    const std::string sep = i ? "," : "";
    names += sep + "N" + std::to_string(i);
    expected += sep + "N" + std::to_string(i);
    names += ",S1";
    expected += ",Feed Stream";
  }
  // Makes sure the input is long enough to matter; the 2000 rounds give 34889 characters.
  ASSERT_GT(expected.size(), 6143u);
  std::string out;
  rep_gen_display_name(names, out);
  EXPECT_EQ(out, expected);
}

TEST_F(DisplayName, NameMayViewTheOutput) {
  std::string out = "S1,B1";
  // The name is out itself, so it must not be overwritten before it is read. The text grows from 5
  // to 19 characters, which may also move its memory.
  rep_gen_display_name(out, out);
  EXPECT_EQ(out, "Feed Stream,Reactor");
  out = "B1";
  rep_gen_display_name(out, out);
  EXPECT_EQ(out, "Reactor");
}

}  // namespace
}  // namespace repgen
