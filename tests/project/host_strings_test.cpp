/*
 * Checks the host's two text holders: CovString, which tells an unassigned text from an empty one,
 * and CStrList, which splits a text at a separator and joins it again. The tests need no project
 * or host state.
 */
#include "host/host_strings.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Copies the entries out by index so that a whole list can be compared at once.
Texts texts_of(const host::CStrList& list) {
  Texts out;
  for (int i = 0; i < list.GetLength(); ++i) out.push_back(list.GetTextAt(i, nullptr));
  return out;
}

TEST(CovString, AssignedOrNot) {
  host::CovString unassigned(static_cast<const char*>(nullptr));
  EXPECT_FALSE(unassigned.Assigned());
  EXPECT_EQ(unassigned.Text(), nullptr);
  EXPECT_EQ(unassigned.Str(), "");
  // Even the empty text is not found in an unassigned one.
  EXPECT_EQ(unassigned.Find(""), -1);
  unassigned.MakeUpper();
  EXPECT_EQ(unassigned.Text(), nullptr);

  host::CovString s;
  s += "ab";
  EXPECT_STREQ(s.Text(), "ab");
  s = "";
  EXPECT_TRUE(s.Assigned());
  EXPECT_STREQ(s.Text(), "");
  s = "Sizing Note(s): é";
  s += " and more";
  s.MakeUpper();
  // Only the ASCII letters change; the bytes of "é" stay as they were.
  EXPECT_EQ(s.Str(), "SIZING NOTE(S): é AND MORE");
  // "SIZING " takes positions 0 to 6, so the match starts at 7. The search heeds letter case.
  EXPECT_EQ(s.Find("NOTE(S)"), 7);
  EXPECT_EQ(s.Find("note"), -1);
  // A part of the text itself, assigned to it.
  s = std::string_view(s.Str()).substr(7, 7);
  EXPECT_EQ(s.Str(), "NOTE(S)");
  s.Clear();
  EXPECT_FALSE(s.Assigned());
}

TEST(CStrList, SplitAndJoin) {
  struct Case {
    const char* text;
    Texts pieces;
  } cases[] = {
      {"S1,S2", {"S1", "S2"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {" S1 , S2", {" S1 ", " S2"}},
      {"", {}},
      {"one", {"one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host::CStrList list;
    EXPECT_EQ(list.AddTextList(c.text, ","), static_cast<int>(c.pieces.size()));
    EXPECT_EQ(texts_of(list), c.pieces);
    // Joining must give back the very text that was split, with its blanks and empty pieces.
    std::string joined = "old";
    list.GetTextList(joined, ",");
    EXPECT_EQ(joined, c.text);
  }
  host::CStrList list;
  list.AddTextList("a, b", ", ");
  list.Append("c", 0);
  // An empty separator splits nothing: the text is added as one piece after those already held.
  EXPECT_EQ(list.AddTextList("x", ""), 1);
  EXPECT_EQ(texts_of(list), (Texts{"a", "b", "c", "x"}));
  EXPECT_EQ(list.GetTextAt(4, nullptr), nullptr);
  EXPECT_EQ(list.GetTextAt(-1, nullptr), nullptr);
}

}  // namespace
