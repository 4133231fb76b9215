/*
 * Pins down how the distance between two words is counted, and how the nearest candidates are
 * picked and listed as quoted choices.
 */
#include "base/closest_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ClosestWords, CountsInsertsDeletesReplacementsAndSwaps) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},       {"", "abc", 3},        {"items", "items", 0},
      {"itmes", "items", 1},  // two neighbours swapped
      {"_PRP_", "_PROP_", 1}, {"projet", "project", 1}, {"kitten", "sitting", 3},
      {"ab", "ba", 1},   {"abc", "ca", 3},
  };
  // Each pair is asked both ways round, since the distance must not depend on which word comes
  // first. "abc" to "ca" costs 3 and not 2, because no letter may be put between two that were
  // swapped.
  for (const Case& c : cases) {
    EXPECT_EQ(host::edit_distance(c.a, c.b), c.distance) << c.a << " " << c.b;
    EXPECT_EQ(host::edit_distance(c.b, c.a), c.distance) << c.b << " " << c.a;
  }
  EXPECT_EQ(host::edit_distance("C-101", "c-101"), 1u);
  EXPECT_EQ(host::edit_distance("C-101", "c-101", true), 0u);
}

TEST(ClosestWords, NearestKeepsTheOrderOfTiesAndTheLimit) {
  const std::vector<host::Nearness> candidates = {
      {"far", 9}, {"b", 1}, {"a", 1}, {"b", 1}, {"c", 0}, {"d", 2}, {"e", 2}};
  // Within distance 2, "c" comes first, then "b" and "a" as listed; the second "b" is dropped and
  // "d" finds no room.
  EXPECT_EQ(host::nearest(candidates, 2, 3), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(host::nearest(candidates, 0, 3), (std::vector<std::string>{"c"}));
  EXPECT_EQ(host::nearest(candidates, 1, 5), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(host::quoted_choices({"a"}), "\"a\"");
  EXPECT_EQ(host::quoted_choices({"a", "b", "c"}), "\"a\", \"b\" or \"c\"");
}

}  // namespace
