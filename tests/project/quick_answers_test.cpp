// Answers the host layer gives without the general lookup (short lists
// looked through, stream names ruled out by their length and first letter)
// are the answers of the general lookup.
#include <gtest/gtest.h>

#include <string>

#include "host/host_list.h"
#include "host/object_store.h"
#include "project/host_settings.h"
#include "project/project_loader.h"
#include "support/test_support.h"

namespace {

TEST(QuickAnswers, ShortAndLongListsAnswerAlike) {
  host::List* list = host::list2_create();
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE(n);
    // Asked before and after the list outgrows the short ones.
    for (int i = 0; i < n; ++i) {
      const std::string entry = "Entry " + std::to_string(i);
      std::string shouted = entry;
      for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(host::list2_member(list, entry), 1);
      EXPECT_EQ(host::list2_member(list, shouted), 1);
      EXPECT_EQ(host::list2_member(list, entry + " "), 0);
    }
    EXPECT_EQ(host::list2_member(list, ""), 0);
    host::list2_append_to_end(list, "Entry " + std::to_string(n), 0);
  }
  EXPECT_EQ(host::list2_delete_item(list, "entry 3"), 1);
  EXPECT_EQ(host::list2_member(list, "Entry 3"), 0);
  host::list2_delete(list);

  host::List* blank = host::list2_create();
  host::list2_append_to_end(blank, "", 0);
  EXPECT_EQ(host::list2_member(blank, ""), 1);
  EXPECT_EQ(host::list2_member(blank, " "), 0);
  host::list2_delete(blank);
}

TEST(QuickAnswers, StreamNamesByTheirLengthAndFirstLetter) {
  host::reset_host();
  for (const char* name : {"Feed", "FEEDS", "feed streams", "Inlet", "iNLETS", "Inlet Streams",
                           "Product", "products", "PRODUCT STREAMS", "Outlet", "outlets",
                           "Outlet Streams"})
    EXPECT_EQ(host::vro_proc_is_stream(name, 0), 1) << name;
  for (const char* name : {"", "F", "Feedx", "Need", "Seed Streams", "Feed Stream", "Oulet",
                           "Product Streamsx", "Temperature", "Pressure", "Inlet temperature",
                           "P", "Outlet Streams and more than sixty-four characters of name text"})
    EXPECT_EQ(host::vro_proc_is_stream(name, 0), 0) << name;
  // A project's own names are asked in full.
  testing_support::load_project(R"({"stream_attributes": ["Zulauf", "A very long name for )"
                                R"(the streams that come into a block of the plant here"]})");
  EXPECT_EQ(host::vro_proc_is_stream("zulauf", 0), 1);
  EXPECT_EQ(host::vro_proc_is_stream(
                "A VERY LONG NAME FOR THE STREAMS THAT COME INTO A BLOCK OF THE PLANT HERE", 0),
            1);
  EXPECT_EQ(host::vro_proc_is_stream("Feed", 0), 0);
  host::reset_host();
}

TEST(QuickAnswers, DisplayNamesByTheirLengthAndFirstLetter) {
  host::HostSettings settings;
  EXPECT_EQ(settings.display_name("S-101"), nullptr);
  // Names added after a question are found all the same.
  settings.display_names.try_emplace("S-101", "Column feed");
  settings.display_names.try_emplace("b 7", "Block seven");
  ASSERT_NE(settings.display_name("s-101"), nullptr);
  EXPECT_EQ(*settings.display_name("s-101"), "Column feed");
  ASSERT_NE(settings.display_name("B 7"), nullptr);
  EXPECT_EQ(*settings.display_name("B 7"), "Block seven");
  for (const char* other : {"S-102", "T-101", "S-1011", "101", "", "S", "b 8"})
    EXPECT_EQ(settings.display_name(other), nullptr) << other;
  // A name the quick test cannot describe: every name is then looked up.
  const std::string longName(70, 'x');
  settings.display_names.try_emplace(longName, "Long");
  ASSERT_NE(settings.display_name(std::string(70, 'X')), nullptr);
  EXPECT_EQ(settings.display_name(std::string(71, 'x')), nullptr);
  EXPECT_NE(settings.display_name("S-101"), nullptr);
  settings.display_names.try_emplace("", "Empty");
  ASSERT_NE(settings.display_name(""), nullptr);
  EXPECT_EQ(*settings.display_name(""), "Empty");
}

}  // namespace
