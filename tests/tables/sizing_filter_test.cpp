#include "tables/sizing_filter.h"

#include <gtest/gtest.h>

#include "table_fixture.h"
#include "tables/table_rows.h"

namespace repgen {
namespace {

using testing_support::entries;
using testing_support::ListOf;
using testing_support::load_project;

// The view form of the filter on the same names and values: the names and
// values it keeps, as texts.
std::vector<std::string> kept_views(const std::vector<std::string>& names,
                                    const std::vector<std::string>& values, const char* item,
                                    std::vector<std::string>* keptValues) {
  std::vector<host::AttributeView> views;
  for (std::size_t i = 0; i < names.size(); ++i) views.push_back({names[i], values[i]});
  rep_gen_sizing_filter(views, item);
  std::vector<std::string> kept;
  for (const host::AttributeView& v : views) {
    kept.emplace_back(v.name);
    keptValues->emplace_back(v.value);
  }
  return kept;
}

// Items of category EQP: TANK has a template, PUMP a code of one character,
// VALVE a code without a template list, DRUM no template at all.
void load_sizer(std::string_view cacheDir) {
  load_project(R"js({
    "stores": {")js" +
               std::string(cacheDir) + R"js(\\VROxt": {
      "Sizing - TK1": {"list": ["Volume", "item model", "Notes", "Sizing Note(s)"]},
      "Sizing - P": {"list": ["Volume"]}}},
    "sizer_templates": [
      {"category": "EQP", "type": "TANK", "code": "TK1"},
      {"category": "EQP", "type": "PUMP", "code": "P"},
      {"category": "EQP", "type": "VALVE", "code": "VLV1"}],
    "registry": {"system_cache_dir": ")js" +
               std::string(cacheDir) + R"js("}})js");
}

TEST(SizingFilter, KeepsWarningsErrorsAndWhatTheTemplateNames) {
  const std::vector<std::string> names = {"Volume",         "Height",
                                          "Warning 1",      "Error and sizing note(s)",
                                          "Sizing Note(s)", "Sizing Calculation(s)",
                                          "ITEM MODEL",     "Notes"};
  const std::vector<std::string> errorsOnly = {"Warning 1", "Error and sizing note(s)"};
  struct Case {
    const char* item;
    const char* cacheDir;
    std::vector<std::string> kept;
  } cases[] = {
      {"EQP TANK      T-101 Feed tank",
       "cache",
       {"Volume", "Warning 1", "Error and sizing note(s)", "ITEM MODEL", "Notes"}},
      {"EQP TANK",
       "C:\\\\Sizer",
       {"Volume", "Warning 1", "Error and sizing note(s)", "ITEM MODEL", "Notes"}},
      {"EQP PUMP      P-1", "cache", errorsOnly},
      {"EQP VALVE     V-1", "cache", errorsOnly},
      {"EQP DRUM      D-1", "cache", errorsOnly},
      {"EQP", "cache", errorsOnly},
      {"", "cache", errorsOnly},
  };
  for (const auto& c : cases) {
    load_sizer(c.cacheDir);
    std::vector<std::string> values;
    for (const auto& n : names) values.push_back("value of " + n);
    ListOf nameList(names), valueList(values);
    EXPECT_EQ(rep_gen_sizing_filter(nameList, valueList, c.item), 1);
    EXPECT_EQ(entries(nameList), c.kept) << c.item;
    std::vector<std::string> keptValues;
    for (const auto& n : c.kept) keptValues.push_back("value of " + n);
    EXPECT_EQ(entries(valueList), keptValues) << c.item;
    std::vector<std::string> viewValues;
    EXPECT_EQ(kept_views(names, values, c.item, &viewValues), c.kept) << c.item;
    EXPECT_EQ(viewValues, keptValues) << c.item;
  }
}

// A name that goes takes its own entry and value with it, whatever the
// other names: a zero byte in it ends the name that is tested, as it ends
// the name the store hands over.
TEST(SizingFilter, TakesOutTheEntriesThatGo) {
  load_sizer("cache");
  const std::vector<std::string> names = {"Volume", std::string("Height\0x", 8), "Height",
                                          std::string("Volume\0y", 8)};
  const std::vector<std::string> values = {"1", "2", "3", "4", "past the names"};
  ListOf nameList(names), valueList(values);
  EXPECT_EQ(rep_gen_sizing_filter(nameList, valueList, "EQP TANK      T-1"), 1);
  EXPECT_EQ(entries(nameList), (std::vector<std::string>{"Volume", "Volume"}));
  EXPECT_EQ(entries(valueList), (std::vector<std::string>{"1", "4", "past the names"}));
  // The views keep what the lists keep, each text read up to its zero byte
  // as a list entry is.
  std::vector<std::string> viewValues;
  const std::vector<std::string> zeroValues = {std::string("1\0a", 3), "2", "3", "4"};
  EXPECT_EQ(kept_views(names, zeroValues, "EQP TANK      T-1", &viewValues),
            (std::vector<std::string>{"Volume", "Volume"}));
  EXPECT_EQ(viewValues, (std::vector<std::string>{"1", "4"}));
}

// The template lists are kept for the project in force: a project loaded
// after it, with another list under the same code, is filtered by its own.
TEST(SizingFilter, FollowsTheProjectInForce) {
  const auto project = [](std::string_view listed) {
    load_project(R"js({"stores": {"cache\\VROxt": {"Sizing - TK1": {"list": [")js" +
                 std::string(listed) + R"js("]}}},
      "sizer_templates": [{"category": "EQP", "type": "TANK", "code": "TK1"}]})js");
  };
  for (const char* listed : {"Volume", "Height", "Volume"}) {
    project(listed);
    for (int twice = 0; twice < 2; ++twice) {
      ListOf nameList{"Volume", "Height"}, valueList{"1", "2"};
      rep_gen_sizing_filter(nameList, valueList, "EQP TANK      T-1");
      EXPECT_EQ(entries(nameList), std::vector<std::string>{listed});
    }
  }
}

TEST_F(TableTest, SizingDataShowsTheFilteredAttributes) {
  load_project(R"js({
    "stores": {
      "proc": {"EQP TANK      T-101": {"attributes": {
        "Volume": ["12", "M3"], "Height": 4, "Warning": "w", "Sizing Note(s)": "sn",
        "Sizing Calculation(s)": "sc", "Notes": "n"}}},
      "cache\\VROxt": {"Sizing - TK1": {"list": ["Volume", "Notes", "Sizing Note(s)"]}}},
    "sizer_templates": [{"category": "EQP", "type": "TANK", "code": "TK1"}]})js");
  EXPECT_EQ(tables({"EQP TANK      T-101"}, {"Sizing Data"}),
            "\n<table>\n\n<tr>Volume|12|M3</tr>\n\n</table>\n\n"
            "<notes>\n\n<n>Notes=n </n>\n\n\n</notes>\n\n"
            "<warnings>\n\n<w>Warning=w </w>\n\n</warnings>\n\n");
}

// The attributes an item's sizing table loads: items of two templates that
// share the project's names, one after the other and again, each keep what
// their own template names; a project loaded after it with other lists, the
// same names, keeps what its lists name.
TEST_F(TableTest, EachTemplateKeepsItsOwnNames) {
  const auto project = [](std::string_view tank, std::string_view pump) {
    load_project(R"js({
      "stores": {
        "size": {
          "EQP TANK      T-1": {"attributes": {"Height": 1, "Notes": "n", "Volume": 2, "Warning": "w"}},
          "EQP PUMP      P-1": {"attributes": {"Height": 3, "Notes": "m", "Volume": 4, "Warning": "v"}}},
        "cache\\VROxt": {
          "Sizing - TK1": {"list": [)js" +
                 std::string(tank) + R"js(]},
          "Sizing - PM1": {"list": [)js" +
                 std::string(pump) + R"js(]}}},
      "sizer_templates": [{"category": "EQP", "type": "TANK", "code": "TK1"},
                          {"category": "EQP", "type": "PUMP", "code": "PM1"}]})js");
  };
  ObjectAttributes attributes;
  const auto kept = [&attributes](const std::string& item) {
    attributes.load("size", item, TableMode::kSizing);
    std::string text;
    for (std::size_t i = 0; i < attributes.size(); ++i)
      text += std::string(attributes[i].name) + "=" + std::string(attributes[i].value) + ";";
    return text;
  };
  project(R"("Volume", "notes")", R"("HEIGHT")");
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(kept("EQP TANK      T-1"), "Notes=n;Volume=2;Warning=w;");
    EXPECT_EQ(kept("EQP PUMP      P-1"), "Height=3;Warning=v;");
  }
  project(R"("Height")", R"("Volume", "Notes")");
  EXPECT_EQ(kept("EQP TANK      T-1"), "Height=1;Warning=w;");
  EXPECT_EQ(kept("EQP PUMP      P-1"), "Notes=m;Volume=4;Warning=v;");
}

}  // namespace
}  // namespace repgen
