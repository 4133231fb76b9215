/*
 * Checks the host list through its C-style functions, comparing the whole content after each kind
 * of change. Positions count from 0, and lookups by text ignore the case of ASCII letters.
 * Membership is asked both before and after changes, because counts kept for it have to follow
 * every removal and insertion. Two lists can also be edited as a pair, where the names decide
 * which positions go from the values.
 */
#include "host/host_list.h"

#include <gtest/gtest.h>

#include "project/list_entries.h"
#include "support/test_support.h"

namespace {

using testing_support::entries;
using testing_support::ListOf;
using Texts = std::vector<std::string>;

TEST(HostList, AppendReadAndValues) {
  host::List* list = host::list2_create();
  EXPECT_EQ(host::list2_append_to_end(list, "a", 7), 1);
  EXPECT_EQ(host::list2_append_to_end(list, "", 0), 1);
  // The new entry goes to the front, so "a" moves from position 0 to 1 and still carries its value
  // 7.
  EXPECT_EQ(host::list2_add_item(list, "first", 3, 0), 1);
  EXPECT_EQ(entries(list), (Texts{"first", "a", ""}));
  long long value = -1;
  EXPECT_STREQ(host::list2_get_item(list, 1, &value), "a");
  EXPECT_EQ(value, 7);
  // Reset to -1 so that the 0 below shows that a failed read writes the value too.
  value = -1;
  EXPECT_EQ(host::list2_get_item(list, 3, &value), nullptr);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(host::list2_get_item(list, -1, nullptr), nullptr);
  host::list2_delete(list);
}

// A miss gives the list's length as location, here 4, which is one past the last entry. Of equal
// entries the first counts, so "p-101" is found at 1, not 2. Spaces matter, and "STRASSE" does not
// equal "Straße".
TEST(HostList, MembershipAndLocationIgnoreLetterCase) {
  ListOf list{"Feed", "P-101", "p-101", "Straße"};
  struct Case {
    const char* text;
    int member;
    int location;
  } cases[] = {
      {"feed", 1, 0},   {"FEED", 1, 0},  {"P-101", 1, 1}, {"p-101", 1, 1},
      {"Feed ", 0, 4},  {"", 0, 4},      {"STRASSE", 0, 4}, {"straße", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(host::list2_member(list, c.text), c.member);
    EXPECT_EQ(list.get()->Contains(c.text), c.member);
    EXPECT_EQ(host::list2_get_item_location(list, c.text), c.location);
  }
  // A position with no entry, as the contract says.
  EXPECT_EQ(host::list2_get_item(list, host::list2_get_item_location(list, "none"), nullptr), nullptr);
}

TEST(HostList, RemovalTakesTheFirstEqualEntryAndKeepsMembershipRight) {
  ListOf list{"S1", "s2", "S2", "S3"};
  EXPECT_EQ(host::list2_member(list, "s2"), 1);  // counts are built from here on
  // Matches "s2" at position 1 before the exact "S2" at 2, so one equal entry is left and
  // membership must stay 1 until the second removal.
  EXPECT_EQ(host::list2_delete_item(list, "S2"), 1);
  EXPECT_EQ(entries(list), (Texts{"S1", "S2", "S3"}));
  EXPECT_EQ(host::list2_member(list, "s2"), 1);
  EXPECT_EQ(host::list2_delete_item(list, "s2"), 1);
  EXPECT_EQ(host::list2_member(list, "S2"), 0);
  EXPECT_EQ(host::list2_delete_item(list, "S2"), 0);
  host::list2_append_to_end(list, "S2", 0);
  host::list2_add_item(list, "S0", 0, 0);
  EXPECT_EQ(host::list2_member(list, "s2"), 1);
  EXPECT_EQ(host::list2_member(list, "s0"), 1);
  EXPECT_EQ(entries(list), (Texts{"S0", "S1", "S3", "S2"}));
}

TEST(HostList, DeleteSlotRemovesTheSamePositionFromBothLists) {
  ListOf names{"Flow", "Temperature", "flow"};
  ListOf values{"10", "20", "30"};
  EXPECT_EQ(host::list2_delete_slot(names, values, "FLOW"), 1);
  EXPECT_EQ(entries(names), (Texts{"Temperature", "flow"}));
  EXPECT_EQ(entries(values), (Texts{"20", "30"}));
  EXPECT_EQ(host::list2_delete_slot(names, values, "Pressure"), 0);
  EXPECT_EQ(entries(values), (Texts{"20", "30"}));
  // A shorter value list loses nothing it does not have.
  ListOf fewer{"20"};
  // "flow" is at position 1 of the names, but this value list has only position 0, so "20" stays.
  EXPECT_EQ(host::list2_delete_slot(names, fewer, "flow"), 1);
  EXPECT_EQ(entries(names), (Texts{"Temperature"}));
  EXPECT_EQ(entries(fewer), (Texts{"20"}));
  EXPECT_EQ(host::list2_delete_slot(names, nullptr, "temperature"), 1);
  EXPECT_EQ(host::list2_length(names), 0);
}

TEST(HostList, KeepSlotsKeepsBothListsInStepAndMembershipRight) {
  ListOf names{"a", "B", "c", "D"}, values{"1", "2", "3", "4", "5"};
  EXPECT_EQ(host::list2_member(names, "b"), 1);  // counted before the change
  // The test sees the stored names, not the values: positions 0 and 2 are kept. The fifth value
  // has no name to judge it and stays as well.
  host::list2_keep_slots(names, values, [](std::string_view t) { return t == "a" || t == "c"; });
  EXPECT_EQ(entries(names), (Texts{"a", "c"}));
  EXPECT_EQ(entries(values), (Texts{"1", "3", "5"}));
  EXPECT_EQ(host::list2_member(names, "b"), 0);
  EXPECT_EQ(host::list2_member(names, "C"), 1);
  // Without a name list nothing is dropped, even though this test would refuse every entry.
  host::list2_keep_slots(nullptr, values, [](std::string_view) { return false; });
  EXPECT_EQ(entries(values), (Texts{"1", "3", "5"}));
}

TEST(HostList, ReverseAndCopy) {
  ListOf list{"a", "B", "c"};
  host::list2_reverse(list);
  EXPECT_EQ(entries(list), (Texts{"c", "B", "a"}));
  host::List* copy = host::list2_copy(list);
  // Removing "B" from the source must not reach the copy, which has its own entries and is deleted
  // on its own.
  host::list2_delete_item(list, "b");
  EXPECT_EQ(entries(copy), (Texts{"c", "B", "a"}));
  EXPECT_EQ(host::list2_member(copy, "b"), 1);
  host::list2_delete(copy);
}

TEST(HostList, NullListsAreEmptyAndIgnoreChanges) {
  EXPECT_EQ(host::list2_length(nullptr), 0);
  EXPECT_EQ(host::list2_get_item(nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(host::list2_member(nullptr, "a"), 0);
  // This 0 is the length of an empty list, as for any miss, and does not mean an entry was found
  // at 0.
  EXPECT_EQ(host::list2_get_item_location(nullptr, "a"), 0);
  EXPECT_EQ(host::list2_append_to_end(nullptr, "a", 0), 0);
  EXPECT_EQ(host::list2_add_item(nullptr, "a", 0, 0), 0);
  EXPECT_EQ(host::list2_delete_item(nullptr, "a"), 0);
  EXPECT_EQ(host::list2_delete_slot(nullptr, nullptr, "a"), 0);
  host::list2_reverse(nullptr);
  host::list2_delete(nullptr);
  // Copying null gives a real empty list, which the caller has to delete.
  host::List* copy = host::list2_copy(nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(host::list2_length(copy), 0);
  host::list2_delete(copy);
}

}  // namespace
