/*
 * Checks two tables that look names up without regard to ASCII letter case. The counting table
 * runs beside a std::map keyed by folded names, first through random adds and removes, then
 * through waves of names that replace each other. The index is checked to keep the first value
 * given for a name and to find it under another spelling.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/name_index.h"
#include "project/name_counts.h"

namespace host {
namespace {

std::string folded(std::string text) {
  for (char& c : text) c = static_cast<char>(fold_char(static_cast<unsigned char>(c)));
  return text;
}

// A few names in many letter cases, so that runs of probes form and break.
std::string some_name(std::mt19937& random) {
  // Ten stems with 40 numbers give at most 400 names once folded, so the random steps often meet a
  // name already counted, mostly in another letter case.
  static const std::vector<std::string> names = {"P-101", "Feed", "", "stream 7", "E-201A",
                                                 "a rather long name of a block",
                                                 "x", "VALVE", "v-1", "Pump"};
  std::string name = names[random() % names.size()] + std::to_string(random() % 40);
  for (char& c : name)
    if (random() % 2) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

TEST(NameCounts, AgreesWithAMapOfFoldedNames) {
  std::mt19937 random(11);
  NameCounts counts;
  std::map<std::string, int> expected;
  for (int step = 0; step < 60000; ++step) {
    const std::string name = some_name(random);
    // The name to remove may not be counted at all, and then nothing may change. The map drops a
    // name when its count reaches 0, so absent and 0 mean the same below.
    if (random() % 3 == 0) {
      counts.remove(name);
      auto it = expected.find(folded(name));
      if (it != expected.end() && --it->second == 0) expected.erase(it);
    } else {
      counts.add(name);
      ++expected[folded(name)];
    }
    const std::string asked = some_name(random);
    const auto it = expected.find(folded(asked));
    ASSERT_EQ(counts.count(asked), it == expected.end() ? 0 : it->second) << asked;
  }
  for (const auto& [name, count] : expected) EXPECT_EQ(counts.count(name), count) << name;
  counts.clear();
  EXPECT_EQ(counts.count("P-1010"), 0);
}

// Names that come and go in waves, each wave of new names, so that the room
// of the names gone is let go again and again while others stay counted.
TEST(NameCounts, KeepsTheNamesThatStayWhileOthersComeAndGo) {
  NameCounts counts;
  const auto name = [](int wave, int i) {
    return "Design pressure of item " + std::to_string(wave) + "-" + std::to_string(i);
  };
  for (int i = 0; i < 50; ++i) counts.add("Stays " + std::to_string(i));
  counts.add("Stays 7");
  for (int wave = 0; wave < 40; ++wave) {
    for (int i = 0; i < 300; ++i) counts.add(name(wave, i));
    // The wave before goes only after the new one is in, so the table swells to 600 passing names
    // and shrinks to 300, beside the 50 that stay.
    if (wave > 0)
      for (int i = 0; i < 300; ++i) counts.remove(name(wave - 1, i));
    for (int i = 0; i < 300; i += 37) {
      ASSERT_EQ(counts.count(name(wave, i)), 1) << wave << " " << i;
      ASSERT_EQ(counts.count(folded(name(wave, i))), 1) << wave << " " << i;
      if (wave > 0) {
        ASSERT_EQ(counts.count(name(wave - 1, i)), 0) << wave << " " << i;
      }
    }
    for (int i = 0; i < 50; ++i) {
      ASSERT_EQ(counts.count("STAYS " + std::to_string(i)), i == 7 ? 2 : 1) << wave << " " << i;
    }
  }
}

TEST(NameIndex, KeepsTheFirstValueOfEachNameAndFindsItInAnyCase) {
  std::vector<std::string> names;  // the index views them
  for (int i = 0; i < 5000; ++i) names.push_back("Item " + std::to_string(i));
  NameIndex<int> index;
  for (int i = 0; i < 5000; ++i) EXPECT_TRUE(index.try_emplace(names[i], i).second);
  const std::string upper = "ITEM 42";
  // Folds to the same name as names[42], so nothing is added: the pointer leads to the 42 already
  // kept, and -1 is dropped.
  auto [kept, added] = index.try_emplace(upper, -1);
  EXPECT_FALSE(added);
  EXPECT_EQ(*kept, 42);
  EXPECT_EQ(index.size(), 5000u);
  for (int i = 0; i < 5000; i += 7) {
    const int* found = index.find(folded(names[i]));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, i);
  }
  EXPECT_EQ(index.find("Item 5000"), nullptr);
  EXPECT_EQ(NameIndex<int>().find("anything"), nullptr);
}

}  // namespace
}  // namespace host
