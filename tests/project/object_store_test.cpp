/*
 * Checks reads from the stores of the loaded project: whether stores and objects exist, attribute
 * values, stored lists, sorted attributes and stream names. Most tests load JSON text and then ask
 * through the host's functions, comparing results and output texts. Lists returned by the host
 * belong to the caller, so each is deleted after use. The project in force is shared by the tests,
 * which is why they reset the host or load their own project first.
 */
#include "host/object_store.h"

#include <gtest/gtest.h>

#include <cctype>

#include "project/list_entries.h"
#include "project/project_loader.h"
#include "support/test_support.h"

namespace {

using testing_support::entries;
using Texts = std::vector<std::string>;

// Gives each test the same two stores, with objects that have attributes and a list, only one of
// them, or neither.
class ObjectStore : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::load_project(R"({
      "stores": {
        "proj": {
          "P-101": {"attributes": {"Flow": ["150", "GPM"], "Type": "Pump", "Empty": ""},
                    "list": ["S1", "s2"]},
          "Blank": {},
          "ListOnly": {"list": []},
          "NoList": {"attributes": {"Type": "Tank"}}
        },
        "cache\\VROxt": {"Sizing - CP": {"list": ["Flow", "Head"]}}
      }
    })");
  }
  void TearDown() override { host::reset_host(); }
};

// Names match without regard to letter case, but blanks count: "proj " is not "proj". An object
// may exist without attributes, as "Blank" does, so its presence and its attributes are checked
// apart.
TEST_F(ObjectStore, StoresAndObjectsIgnoreLetterCase) {
  struct Case {
    const char* store;
    const char* object;
    int store_found;
    int object_found;
    int has_attributes;
  } cases[] = {
      {"proj", "P-101", 1, 1, 1},  {"PROJ", "p-101", 1, 1, 1}, {"proj", "Blank", 1, 1, 0},
      {"proj", "ListOnly", 1, 1, 0}, {"proj", "P-102", 1, 0, 0}, {"proj ", "P-101", 0, 0, 0},
      {"other", "P-101", 0, 0, 0}, {"cache\\vroxt", "SIZING - cp", 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.store) + "/" + c.object);
    // Both families of calls must agree on what exists. Only zero or not zero is compared, so the
    // exact result is left open.
    EXPECT_EQ(host::_ov_ld_31(c.store) != 0, c.store_found != 0);
    EXPECT_EQ(host::_ov_af3_2(c.store) != 0, c.store_found != 0);
    EXPECT_EQ(host::_ov_ld_27(c.store, c.object) != 0, c.object_found != 0);
    EXPECT_EQ(host::_ov_af3_32(c.store, c.object) != 0, c.object_found != 0);
    std::string out = "old";
    EXPECT_EQ(host::_ov_ld_28(c.store, c.object, out) != 0, c.has_attributes != 0);
    // The output is cleared whether or not the object has attributes.
    EXPECT_EQ(out, "");
  }
}

// An array value reads as its strings joined by line feeds: ["150", "GPM"] gives "150\nGPM".
TEST_F(ObjectStore, AttributeReads) {
  struct Case {
    const char* object;
    const char* attribute;
    int found;
    const char* value;
  } cases[] = {
      {"P-101", "Flow", 1, "150\nGPM"}, {"p-101", "FLOW", 1, "150\nGPM"}, {"P-101", "Empty", 1, ""},
      {"P-101", "Head", 0, ""},         {"P-102", "Flow", 0, ""},         {"NoList", "type", 1, "Tank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "/" + c.attribute);
    std::string out = "old";
    // The default stands in only for a missing attribute. "Empty" is found with an empty text, so
    // it does not turn into "default".
    EXPECT_EQ(host::_ov_ld_10("proj", c.object, c.attribute, out, "default") != 0, c.found != 0);
    EXPECT_EQ(out, c.found ? c.value : "default");
    out = "old";
    double number = 5;
    // This call takes no default: a miss clears the text. The number is set to 0 in each case,
    // even for "Flow", whose text starts with 150, so callers must take the value from the text.
    EXPECT_EQ(host::_ov_af3_9("Proj", c.object, c.attribute, out, &number, 1) != 0, c.found != 0);
    EXPECT_EQ(out, c.value);
    EXPECT_EQ(number, 0);
  }
  std::string out = "old";
  // A null number pointer is accepted here, and a missing store reads like a missing attribute.
  EXPECT_EQ(host::_ov_af3_9("missing", "P-101", "Flow", out, nullptr, 1), 0);
  EXPECT_EQ(out, "");
}

// _ov_ld_33 is called twice after a single _ov_ld_31, and the store must still be readable: these
// calls do not drop the project's data.
TEST_F(ObjectStore, ReleaseCallsDoNotAffectLaterReads) {
  host::_ov_ld_31("proj");
  host::_ov_ld_33("proj");
  host::_ov_af3_5("proj");
  host::_ov_ld_33("proj");
  std::string out;
  EXPECT_EQ(host::_ov_ld_10("proj", "P-101", "Type", out, ""), 1);
  EXPECT_EQ(out, "Pump");
}

// A missing store, a missing object and an object without a list each give an empty list, not
// null, so callers can delete the result without a check.
TEST_F(ObjectStore, StoredLists) {
  struct Case {
    const char* store;
    const char* object;
    Texts list;
  } cases[] = {
      {"proj", "p-101", {"S1", "s2"}},  {"proj", "ListOnly", {}}, {"proj", "NoList", {}},
      {"proj", "missing", {}},          {"nostore", "P-101", {}},
      {"cache\\VROxt", "Sizing - CP", {"Flow", "Head"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    host::List* list = host::lo_load_list2(c.store, c.object);
    // Stops the test here, since entries would otherwise work on a null list.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list), c.list);
    host::list2_delete(list);
  }
  host::List* sizing = host::lo_load_list2("cache\\VROxt", "Sizing - CP");
  // Contains ignores letter case: "HEAD" finds the stored "Head".
  EXPECT_EQ(sizing->Contains("HEAD"), 1);
  EXPECT_EQ(sizing->Contains("Type"), 0);
  host::list2_delete(sizing);
}

TEST_F(ObjectStore, ObjectNamesInFileOrder) {
  // Sorting would put "Blank" first; the order of the JSON text is kept instead.
  EXPECT_EQ(host::store_object_names("PROJ"), (Texts{"P-101", "Blank", "ListOnly", "NoList"}));
  EXPECT_EQ(host::store_object_names("nostore"), Texts{});
}

TEST(ObjectStoreSorted, AttributesInFoldedByteOrder) {
  // Letters fold ("apple" < "Banana" < "cherry"), so "_" sorts before them;
  // digits and bytes above 127 keep their byte order. Names of one object
  // differ in more than letter case, so the folded order decides alone.
  testing_support::load_project(R"({"stores": {"s": {"o": {"attributes": {
      "cherry": "3", "Banana": "2", "apple": "1", "A_B": "4", "AB": "5", "Zeta": "6",
      "é": "7", "10": "8", "9": "9", "": "10"}}}}})");
  host::List* names = nullptr;
  host::List* values = nullptr;
  EXPECT_EQ(host::lo_load_list2_all_sorted("S", "O", &names, &values), 1);
  // "A_B" comes before "AB" because the underscore (0x5F) is below a lower-case "b" (0x62);
  // folding to upper case would turn the two round. "10" comes before "9" because bytes are
  // compared, not numbers.
  EXPECT_EQ(entries(names),
            (Texts{"", "10", "9", "A_B", "AB", "apple", "Banana", "cherry", "Zeta", "é"}));
  // Each value moves with its name: "10" had "8" and "9" had "9", so the values begin "10", "8",
  // "9".
  EXPECT_EQ(entries(values), (Texts{"10", "8", "9", "4", "5", "1", "2", "3", "6", "7"}));
  host::list2_delete(names);
  host::list2_delete(values);

  // Long names that share their first sixteen bytes and more, and names
  // given in their order already.
  testing_support::load_project(R"({"stores": {"s": {
      "long": {"attributes": {"Component flow rates": "4", "component flow rate B": "3",
                              "COMPONENT FLOW RATE a": "2", "Component flow r": "1",
                              "Component flow rate a2": "5"}},
      "given": {"attributes": {"A": "1", "b": "2", "C": "3"}}}}})");
  // "Component flow r" is exactly the sixteen shared bytes, so the other names are told apart only
  // by what follows. After "rate" a blank sorts before "s", which puts "Component flow rates"
  // last.
  const std::pair<const char*, Texts> kOrders[] = {
      {"long", {"Component flow r", "COMPONENT FLOW RATE a", "Component flow rate a2",
                "component flow rate B", "Component flow rates"}},
      {"given", {"A", "b", "C"}}};
  for (const auto& [object, order] : kOrders) {
    EXPECT_EQ(host::lo_load_list2_all_sorted("s", object, &names, &values), 1);
    EXPECT_EQ(entries(names), order) << object;
    host::list2_delete(names);
    host::list2_delete(values);
  }
  std::string value;
  // The lookup by name must also tell the long names apart: "a2" has the value 5, while "a" has 2.
  EXPECT_EQ(host::_ov_ld_10("s", "long", "component flow rate a2", value, ""), 1);
  EXPECT_EQ(value, "5");

  // Both lists are set, and empty, for an object without attributes or a
  // missing one.
  for (const char* object : {"missing", "o2"}) {
    testing_support::load_project(R"({"stores": {"s": {"o2": {"list": ["x"]}}}})");
    // Cleared first, so that the checks below prove the call itself set both pointers; the lists
    // from the loop above are already deleted.
    names = values = nullptr;
    host::lo_load_list2_all_sorted("s", object, &names, &values);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(host::list2_length(names), 0);
    EXPECT_EQ(host::list2_length(values), 0);
    host::list2_delete(names);
    host::list2_delete(values);
  }
  host::reset_host();
}

// The views of an object's attributes read as the sorted lists do.
TEST(ObjectStoreSorted, ViewsReadAsTheLists) {
  testing_support::load_project(R"({"stores": {"s": {"o": {"attributes": {
      "b": "2", "A": "1", "c": ["3", "m"], "": ""}}}}})");
  host::List* names = nullptr;
  host::List* values = nullptr;
  host::lo_load_list2_all_sorted("S", "O", &names, &values);
  host::AttributeTexts views;
  // Starts with an old entry, which the call must replace and not add to.
  views.views.assign(1, {"old", "old"});
  EXPECT_EQ(host::lo_view_attributes_sorted("S", "O", views), 1);
  EXPECT_TRUE(views.lasting);  // views of the project's own texts
  Texts viewNames, viewValues;
  for (const auto& v : views.views) {
    viewNames.emplace_back(v.name);
    viewValues.emplace_back(v.value);
  }
  EXPECT_EQ(viewNames, entries(names));
  EXPECT_EQ(viewValues, entries(values));
  EXPECT_EQ(viewNames, (Texts{"", "A", "b", "c"}));
  EXPECT_EQ(viewValues, (Texts{"", "1", "2", "3\nm"}));
  host::list2_delete(names);
  host::list2_delete(values);
  // A miss returns 0 and empties the views, so those of the object read before do not linger.
  EXPECT_EQ(host::lo_view_attributes_sorted("s", "missing", views), 0);
  EXPECT_TRUE(views.views.empty());
  host::reset_host();
}

// An object asked for again by the same names is the one of the project in
// force: another project's object of those names, or none when it has none;
// names of any length, asked in another letter case, or missed between.
TEST(ObjectStoreSorted, AnObjectAskedAgainIsThatOfTheProjectInForce) {
  // One short and one long name, so that a lookup that treats them differently by length is tried
  // both ways.
  const std::string longName(70, 'L');
  for (const std::string& object : {std::string("B1"), longName}) {
    SCOPED_TRACE(object.size());
    // Puts the same value in the attribute and in the list, so that one letter tells which project
    // each read came from.
    const auto project = [&object](const std::string& value) {
      return R"({"stores": {"proc": {")" + object + R"(": {"attributes": {"V": ")" + value +
             R"("}, "list": [")" + value + R"("]}}}})";
    };
    // The value and the list of the object as named, and whether it is there.
    const auto read = [](const std::string& name) {
      std::string value;
      host::_ov_ld_10("proc", name, "V", value, "none");
      host::List* list = host::lo_load_list2("proc", name);
      // The text is copied before the list that holds it is deleted; "-" stands for an empty list.
      const std::string listed = host::list2_length(list) ? std::string(host::list2_text_at(list, 0)) : "-";
      host::list2_delete(list);
      // One read gives the found flag, the value and the first list entry: "1aa;" for an object of
      // project "a", "0none-;" for a missing one.
      return std::to_string(host::_ov_ld_27("proc", name)) + value + listed + ";";
    };
    std::string lower = object;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    testing_support::load_project(project("a"));
    // The miss on "B2" comes between hits, so a lookup that remembers its last object must neither
    // return it for "B2" nor lose the way back to it.
    EXPECT_EQ(read(object) + read(object) + read("B2") + read(lower) + read(object), "1aa;1aa;0none-;1aa;1aa;");
    testing_support::load_project(project("b"));
    // The names are the same as before, but the project is new: an object remembered from project
    // "a" would show as "1aa;".
    EXPECT_EQ(read(object) + read(lower), "1bb;1bb;");
    testing_support::load_project(R"({"stores": {"proc": {}}})");
    // The store is still there but the object is gone, so the object of the previous project must
    // not answer.
    EXPECT_EQ(read(object), "0none-;");
  }
  host::reset_host();
}

// Every project put in force, and only that, moves the generation on.
TEST(ObjectStoreSorted, GenerationMovesWithEveryProject) {
  const std::uint64_t before = host::project_generation();
  testing_support::load_project(R"({"stores": {}})");
  const std::uint64_t loaded = host::project_generation();
  // Only a difference is checked, not by how much the number moves.
  EXPECT_NE(loaded, before);
  EXPECT_FALSE(host::load_project_text("{", "bad.json"));
  EXPECT_EQ(host::project_generation(), loaded);
  // A reset also puts another project in force, an empty one, so the generation has to change here
  // too.
  host::reset_host();
  EXPECT_NE(host::project_generation(), loaded);
}

// A line feed ends an element, so a final one adds none: "S1\nS2\n" has two elements, "\n" has one
// empty element, and an empty text has none.
TEST(ValueElements, CountAndTakeElements) {
  struct Case {
    const char* value;
    int count;
    Texts elements;
  } cases[] = {
      {"", 0, {}},
      {"S1", 1, {"S1"}},
      {"S1\nS2", 2, {"S1", "S2"}},
      {"S1\nS2\n", 2, {"S1", "S2"}},
      {"\n", 1, {""}},
      {"S1\n\nS3", 3, {"S1", "", "S3"}},
      {" S1 \n S2", 2, {" S1 ", " S2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(host::_ov_af3_22(c.value), c.count);
    std::string value = c.value, out;
    Texts taken;
    // Takes elements off the front until nothing is left: "S1\n\nS3" gives "S1", then an empty
    // text, then "S3".
    while (!value.empty()) {
      const size_t before = value.size();
      EXPECT_EQ(host::_ov_af3_24(value, out), 1);
      // If a call took nothing off, the loop would not end; the assertion leaves the test instead.
      ASSERT_LT(value.size(), before);
      taken.push_back(out);
    }
    EXPECT_EQ(taken, c.elements);
    // With nothing left the call returns 0 and clears the output, so the last element is not seen
    // twice.
    EXPECT_EQ(host::_ov_af3_24(value, out), 0);
    EXPECT_EQ(out, "");
  }
}

TEST(StreamAttributes, BuiltInNamesWhenTheProjectListsNone) {
  // Drops any project left in force, whose own list of names would replace the built-in one.
  host::reset_host();
  for (const char* name : {"Feed", "Feeds", "Feed Streams", "Inlet", "Inlets", "Inlet Streams",
                           "Product", "Products", "Product Streams", "Outlet", "Outlets",
                           "Outlet Streams", "FEED STREAMS", "outlets"})
    EXPECT_EQ(host::vro_proc_is_stream(name, 0), 1) << name;
  // Only whole names match: the singular "Feed Stream" and "Feed " with its blank are not stream
  // names.
  for (const char* name : {"Feed Stream", "Feed ", "Flow", ""})
    EXPECT_EQ(host::vro_proc_is_stream(name, 0), 0) << name;
}

TEST(StreamAttributes, NamesFromTheProjectReplaceTheBuiltInOnes) {
  testing_support::load_project(R"({"stream_attributes": ["Inflow", "Outflow"]})");
  EXPECT_EQ(host::vro_proc_is_stream("INFLOW", 0), 1);
  EXPECT_EQ(host::vro_proc_is_stream("outflow", 0), 1);
  EXPECT_EQ(host::vro_proc_is_stream("Feed", 0), 0);
  // An empty array still counts as a list given, so no name is a stream name until the reset
  // brings the built-in ones back.
  testing_support::load_project(R"({"stream_attributes": []})");
  EXPECT_EQ(host::vro_proc_is_stream("Feed", 0), 0);
  host::reset_host();
  EXPECT_EQ(host::vro_proc_is_stream("Feed", 0), 1);
}

}  // namespace
