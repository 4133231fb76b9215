#include <gtest/gtest.h>

#include "table_fixture.h"
#include "base/ascii_fold.h"
#include "tables/table_rows.h"

namespace repgen {
namespace {

using testing_support::load_project;

// A project whose store "proc" holds one object B1 with the given attributes
// (a JSON object text).
void load_object(const std::string& attributes) {
  load_project(R"({"stores": {"proc": {"B1": {"attributes": )" + attributes + "}}}}");
}

TEST_F(TableTest, WritesTheWorkedExample) {
  load_project(R"({
    "stores": {"proc": {"C-101": {"attributes": {
      "Design pressure": ["150", "PSIG"], "Description": "Main column",
      "Feed": ["S1", "S2"], "item model": "COLUMN", "CpMix": 2.1,
      "Stage count": ["10", "20"], "_ID": 7, "WARNING 1": "Too hot"}}}},
    "display_names": {"S1": "Feed to column", "S2": "Reflux"}})");
  EXPECT_EQ(tables({"C-101"}),
            "<h2>C-101 | C-101</h2>\n\n"
            "<table>\n\n"
            "<tr>Item model|COLUMN|</tr>\n\n"
            "<tr>Feed|Feed to column,Reflux|</tr>\n\n"
            "<tr>Design pressure|150|PSIG</tr>\n\n"
            "</table>\n\n"
            "<warnings>\n\n"
            "<w>Warning 1=Too hot </w>\n\n"
            "</warnings>\n\n");
}

// Calls one after the other with table rows of their own, and the first
// again: each call writes its rows from its own template's row.
TEST_F(TableTest, EachCallFillsItsOwnTableRow) {
  load_project(R"({"stores": {"proc": {"B1": {"attributes": {"Size": ["2", "m"]}},
                                       "B2": {"attributes": {"Size": ["3", "m"]}},
                                       "B3": {"attributes": {"Size": ["4", "m"]}}}}})");
  set(CReportTemplate::kObjNameLine, "");
  set(CReportTemplate::kTableHead, "");
  set(CReportTemplate::kTableEnd, "");
  const auto row = [this](std::string_view tableRow, std::string object) {
    set(CReportTemplate::kTableRow, tableRow);
    return tables({std::move(object)});
  };
  EXPECT_EQ(row("<tr>_PROP_|_VALUE_|_UNIT_</tr>\n", "B1"), "\n\n<tr>Size|2|m</tr>\n\n\n");
  EXPECT_EQ(row("(_UNIT_ _VALUE_ _PROP_)\n", "B2"), "\n\n(m 3 Size)\n\n\n");
  EXPECT_EQ(row("<tr>_PROP_|_VALUE_|_UNIT_</tr>\n", "B3"), "\n\n<tr>Size|4|m</tr>\n\n\n");
}

TEST_F(TableTest, LabelsSelectTheMode) {
  load_project(R"({"stores": {
    "proc": {"B1": {"attributes": {"Design pressure": ["150", "PSIG"], "Warning": "w"}}}}})");
  const std::string table =
      "<table>\n\n<tr>Design pressure|150|PSIG</tr>\n\n</table>\n\n"
      "<warnings>\n\n<w>Warning=w </w>\n\n</warnings>\n\n";
  struct Case {
    std::vector<std::string> labels;
    std::string output;
  } cases[] = {
      {{}, "<h2>B1 | B1</h2>\n\n" + table},
      {{""}, "<h2>B1 | B1</h2>\n\n" + table},
      {{"Block B1"}, "<h2>B1 | Block B1</h2>\n\n" + table},
      {{"Process Data"}, "\n" + table},
      {{"Process Data 2"}, "<h2>B1 | Process Data 2</h2>\n\n" + table},
      {{"process data"}, "<h2>B1 | process data</h2>\n\n" + table},
      // Without a sizer template only warnings and errors stay.
      {{"Sizing Data"},
       "\n<table>\n\n</table>\n\n<warnings>\n\n<w>Warning=w </w>\n\n</warnings>\n\n"},
  };
  for (const auto& c : cases) {
    tav_gDone_obj_list_create();
    EXPECT_EQ(tables({"B1"}, c.labels), c.output) << (c.labels.empty() ? "no label" : c.labels[0]);
  }
}

TEST_F(TableTest, HeadingReplacesEveryObjectNameAndTheFirstDisplayName) {
  load_project(R"({"stores": {"proc": {"A_OBJ_NAME_": {}}}})");
  set(CReportTemplate::kObjNameLine,
      "<h>_OBJ_NAME_/_OBJ_NAME_ _OBJ_DISP_NAME_ _OBJ_DISP_NAME_</h>\n");
  EXPECT_EQ(tables({"A_OBJ_NAME_"}, {"L"}),
            "<h>A_OBJ_NAME_/A_OBJ_NAME_ L _OBJ_DISP_NAME_</h>\n\n<table>\n\n</table>\n\n");
}

TEST_F(TableTest, ReportsEachObjectOnce) {
  load_object(R"({"Size": 3})");
  const std::string b1 = table_of("B1", "B1", {"Size|3|"});
  // A missing object still gets its heading and an empty table; an empty
  // entry and a repeated one write nothing.
  EXPECT_EQ(tables({"B1", "", "b1", "B9", "B1"}), b1 + table_of("B9", "B9", {}));
  EXPECT_EQ(tables({"B1", "B9"}, {"Process Data"}), "");
  EXPECT_EQ(testing_support::entries(gDone_obj_list), (std::vector<std::string>{"B1", "B9"}));
}

TEST_F(TableTest, CreatesTheDoneListWhenTheHostDidNot) {
  load_object(R"({"Size": 3})");
  tav_gDone_obj_list_delete();
  EXPECT_EQ(tables({"B1", "B1"}), table_of("B1", "B1", {"Size|3|"}));
}

TEST_F(TableTest, ItemModelComesFirstAndRowsKeepTheStoreOrder) {
  load_project(R"({"stores": {"proc": {"B1": {"attributes": {
    "Zeta": "z", "ITEM MODEL": ["S1  ", "TYPE A"], "alpha": "a", "Beta": "S1"}}}},
    "display_names": {"S1": "Feed to column"}})");
  // The item model keeps its value as stored (no display name) but loses its
  // trailing blanks; the ordinary row shows the display name.
  EXPECT_EQ(tables({"B1"}),
            table_of("B1", "B1",
                     {"Item model|S1|TYPE A", "Alpha|a|", "Beta|Feed to column|", "Zeta|z|"}));
}

TEST_F(TableTest, ItemModelPassesTheRowFilters) {
  load_object(R"({"item model": ["1", "2"], "Size": 3})");
  EXPECT_EQ(tables({"B1"}), table_of("B1", "B1", {"Size|3|"}));
  tav_gDone_obj_list_create();
  EXPECT_EQ(tables({"B1"}, {}, 0, {"Item Model"}), table_of("B1", "B1", {"Size|3|"}));
}

TEST_F(TableTest, RowFiltersAndNames) {
  const std::string a47(47, 'a');
  struct Case {
    std::string name;
    std::string row;  // "" when the attribute is not shown
  } cases[] = {
      {"CpMix", ""},
      {"Cp", ""},
      {"CPMix", "Cpmix|1|"},
      {"cpMix", "Cpmix|1|"},
      {"C", "C|1|"},
      {"_ID", ""},
      {"object name", ""},
      {"OBJECT NAME", ""},
      {"Description", ""},
      {"DESCRIPTION", ""},
      {"Component Flow Rates", ""},
      {"Descriptions", "Descriptions|1|"},
      {"Hidden Size", ""},  // excluded, letter case ignored
      {"  DESIGN PRESSURE ", "Design pressure|1|"},
      {std::string(48, 'a'), "A" + a47 + "|1|"},
      {std::string(49, 'a'), "A" + a47 + "\n  a|1|"},
  };
  for (const auto& c : cases) {
    tav_gDone_obj_list_create();
    load_object("{\"" + c.name + "\": \"1\"}");
    const std::string expected =
        c.row.empty() ? table_of("B1", "B1", {}) : table_of("B1", "B1", {c.row});
    EXPECT_EQ(tables({"B1"}, {}, 0, {"hidden SIZE"}), expected) << c.name;
  }
}

TEST_F(TableTest, ValuesAndUnits) {
  struct Case {
    std::string value;  // JSON
    std::string row;    // "" when the attribute is not shown
  } cases[] = {
      {R"("150")", "X|150|"},
      {R"(["150", "PSIG"])", "X|150|PSIG"},
      {R"(["10", "20"])", ""},
      {R"(["10", " 20"])", ""},
      {R"(["10", "20 "])", "X|10|20 "},
      {R"(["1", "2", "3"])", ""},
      {R"(["5", ""])", "X|5|"},
      {R"("wide \t ")", "X|wide|"},
      {R"("")", "X||"},
      // No escaping: markup reaches the report as it stands.
      {R"(["<b>1</b> & 2", "m<sup>3</sup>"])", "X|<b>1</b> & 2|m<sup>3</sup>"},
      // The value goes in before the row's own "_UNIT_" is searched.
      {R"(["a_UNIT_", "PSIG"])", "X|aPSIG|_UNIT_"},
  };
  for (const auto& c : cases) {
    tav_gDone_obj_list_create();
    load_object(R"({"X": )" + c.value + "}");
    const std::string expected =
        c.row.empty() ? table_of("B1", "B1", {}) : table_of("B1", "B1", {c.row});
    EXPECT_EQ(tables({"B1"}), expected) << c.value;
  }
}

TEST_F(TableTest, CutsLongValuesWhereTheFormatSaysSo) {
  const std::string big(7000, 'x');
  load_project(R"({"stores": {"proc": {"B1": {"attributes": {"Text": ")" + big + R"(", "Feed": ")" +
               big + R"(", "Warning": ")" + big + R"("}}}}})");
  // A value is read with its first 6142 characters; an ordinary value cell
  // that is no link keeps 254 of them.
  EXPECT_EQ(
      tables({"B1"}),
      table_of("B1", "B1",
               {"Feed|" + std::string(6142, 'x') + "|", "Text|" + std::string(254, 'x') + "|"}) +
          "<warnings>\n\n<w>Warning=" + std::string(6142, 'x') + " </w>\n\n</warnings>\n\n");
}

TEST_F(TableTest, LongTemplateTextsGrow) {
  load_project(R"({"stores": {"proc": {"B1": {"attributes": {"X": "1"}}}}})");
  const std::string wide(3000, 'w');
  set(CReportTemplate::kTableRow, "<tr>" + wide + "_PROP_|_VALUE_|_UNIT_</tr>\n");
  set(CReportTemplate::kObjNameLine, wide + "_OBJ_NAME_\n");
  EXPECT_EQ(tables({"B1"}), wide + "B1\n\n<table>\n\n<tr>" + wide + "X|1|</tr>\n\n</table>\n\n");
}

// Each row is filled on its own, whatever the rows before it left in their
// text, and a table of many rows arrives whole and in order.
TEST_F(TableTest, ManyRowsEachFilledOnItsOwn) {
  std::string attributes = "{", rows;
  for (int i = 1000; i < 4000; ++i) {
    const std::string n = std::to_string(i);
    attributes += (i > 1000 ? ", \"" : "\"") + n + "\": \"v" + n + "_UNIT_w" + std::string(30, 'x') + "\"";
    rows += "<tr>" + n + "|v" + n + "w" + std::string(30, 'x') + "|_UNIT_</tr>\n\n";
  }
  load_object(attributes + "}");
  EXPECT_EQ(tables({"B1"}), "<h2>B1 | B1</h2>\n\n<table>\n\n" + rows + "</table>\n\n");
}

TEST_F(TableTest, RowWithoutMarkersIsWrittenAsItStands) {
  load_object(R"({"X": "1", "Y": "2"})");
  set(CReportTemplate::kTableRow, "<tr/>\n");
  EXPECT_EQ(tables({"B1"}), "<h2>B1 | B1</h2>\n\n<table>\n\n<tr/>\n\n<tr/>\n\n</table>\n\n");
}

TEST_F(TableTest, NullListsActAsEmpty) {
  load_object(R"({"X": "1"})");
  testing_support::CapturedOutput out;
  testing_support::ListOf objects{"B1"};
  EXPECT_EQ(rep_gen_object_tables(out.out(), "proc", nullptr, tmpl, 0, nullptr, nullptr,
                                  done_obj_list()),
            1);
  EXPECT_EQ(rep_gen_object_tables(out.out(), "proc", objects, tmpl, 0, nullptr, nullptr,
                                  done_obj_list()),
            1);
  EXPECT_EQ(out.text(), table_of("B1", "B1", {"X|1|"}));
}

// What a name decides is kept from object to object, but the stream names
// are the project's: another project's names decide anew.
TEST_F(TableTest, StreamNamesAreThoseOfTheProjectInForce) {
  const std::string object = R"("proc": {"B1": {"attributes": {"Alpha": "1", "Charge": "S1\nS2"}}})";
  load_project(R"({"stream_attributes": ["Charge"], "stores": {)" + object + "}}");
  EXPECT_EQ(tables({"B1"}), table_of("B1", "B1", {"Charge|S1,S2|", "Alpha|1|"}));
  for (const char* streams : {R"("stream_attributes": ["Other"], )", ""}) {
    tav_gDone_obj_list_create();
    load_project("{" + std::string(streams) + R"("stores": {)" + object + "}}");
    EXPECT_EQ(tables({"B1"}), table_of("B1", "B1", {"Alpha|1|", "Charge|S1|S2"})) << streams;
  }
}

// A record kept from object to object: a host's copied texts of the next
// object may stand where the last one's stood, names of the same length that
// decide otherwise; each name's facts are its own.
TEST_F(TableTest, AKeptRecordsNamesDecideAnew) {
  load_project(R"({"stream_attributes": ["Feed"], "stores": {"proc": {
    "B1": {"attributes": {"Cp_x": "2", "Feed": "S1", "Size": "one"}},
    "B2": {"attributes": {"Cq_x": "2", "Fuel": "S1", "Size": "two"}}}}})");
  ObjectAttributes attributes;
  const auto facts = [&attributes](const std::string& object) {
    attributes.load("proc", object, TableMode::kNormal);
    std::string text;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      const AttributeNameFacts& f = attributes.facts_at(i);
      text += f.shown + (f.stream ? " stream" : "") + (f.passedOver ? " passed over" : "") + ";";
    }
    return text;
  };
  EXPECT_EQ(facts("B1"), "Cp_x passed over;Feed stream;Size;");
  EXPECT_EQ(facts("B2"), "Cq_x;Fuel;Size;");
  EXPECT_EQ(facts("B1"), "Cp_x passed over;Feed stream;Size;");
}

// The item model's place (its name in any letter case) and the stream
// connections' places, found in one walk, are
// those that looking at every name tells, also in a record kept from a
// larger object to a smaller one and in the sizing mode.
TEST_F(TableTest, ItemModelAndStreamPlacesAreThoseOfTheNames) {
  load_project(R"({"stream_attributes": ["Feed", "item model", "Out"], "stores": {"proc": {
    "B1": {"attributes": {"Feed": "S1", "Item Model": "B", "Out": "S2", "Size": "1"}},
    "B2": {"attributes": {"Size": "1", "Feed": "S1"}},
    "B3": {"attributes": {"Item model": "A", "Zeta": "z", "": "e"}},
    "B4": {"attributes": {}}}}})");
  const auto places_by_names = [](const ObjectAttributes& attributes) {
    std::size_t itemModel = attributes.size();
    for (std::size_t pos = attributes.size(); pos-- > 0;)
      if (host::fold_equal(attributes[pos].name, "item model")) {
        itemModel = pos;
        break;
      }
    std::string text = std::to_string(itemModel) + ":";
    for (std::size_t pos = 0; pos < attributes.size(); ++pos)
      if (attributes.facts_at(pos).stream) text += std::to_string(pos) + ",";
    return text;
  };
  const auto places_found = [](const ObjectAttributes& attributes) {
    std::string text = std::to_string(attributes.item_model_position()) + ":";
    for (const std::size_t pos : attributes.stream_positions()) text += std::to_string(pos) + ",";
    return text;
  };
  ObjectAttributes attributes;
  for (const char* object : {"B1", "B2", "B3", "B4", "B1", "B3"}) {
    attributes.load("proc", object, TableMode::kNormal);
    EXPECT_EQ(places_found(attributes), places_by_names(attributes)) << object;
  }
  attributes.load("proc", "B1", TableMode::kNormal);
  EXPECT_EQ(places_found(attributes), "1:0,1,2,");
  // The item model named as a stream connection is still written once, as
  // the item model, before the stream rows.
  EXPECT_EQ(tables({"B1"}), table_of("B1", "B1", {"Item model|B|", "Feed|S1|", "Out|S2|", "Size|1|"}));
}

// Records made one after another start with the room of the last to go, and
// two may live at once: each holds its own object's attributes alone, and a
// new record holds none until it loads, also after another project came.
TEST_F(TableTest, EachRecordHoldsItsOwnObjectsAttributes) {
  load_project(R"({"stores": {"proc": {
    "B1": {"attributes": {"A": "1", "B": "2", "C": "3"}},
    "B2": {"attributes": {"Z": "9"}}}}})");
  const auto listed = [](const ObjectAttributes& attributes) {
    std::string text;
    for (std::size_t i = 0; i < attributes.size(); ++i)
      text += std::string(attributes[i].name) + "=" + std::string(attributes[i].value) + ";";
    return text;
  };
  {
    ObjectAttributes first;
    first.load("proc", "B1", TableMode::kNormal);
    EXPECT_EQ(listed(first), "A=1;B=2;C=3;");
  }
  {
    ObjectAttributes next;
    EXPECT_EQ(listed(next), "");
    next.load("proc", "B2", TableMode::kNormal);
    ObjectAttributes meanwhile;
    meanwhile.load("proc", "B1", TableMode::kNormal);
    EXPECT_EQ(listed(next), "Z=9;");
    EXPECT_EQ(listed(meanwhile), "A=1;B=2;C=3;");
  }
  load_project(R"({"stores": {"proc": {"B3": {"attributes": {"Y": "8", "X": "7"}}}}})");
  ObjectAttributes later;
  EXPECT_EQ(listed(later), "");
  later.load("proc", "B3", TableMode::kNormal);
  EXPECT_EQ(listed(later), "X=7;Y=8;");
}

// The excluded names: letter case ignored, each entry whole (a long one, one
// with a zero byte), through a short list and through a long one, which is
// counted.
TEST(ExcludedNames, HoldsTheListsNamesOnly) {
  const std::string longName(70, 'x');
  const std::string withZero("ab\0c", 4);
  std::vector<std::string> entries{"Hidden Size", longName, withZero, "_"};
  const std::vector<std::pair<std::string, bool>> cases{
      {"hidden SIZE", true},   {"Hidden Sizes", false},    {"Hidden Siz", false},
      {std::string(70, 'X'), true}, {std::string(71, 'x'), false}, {"AB", false},
      {std::string("AB\0C", 4), true}, {"_", true},        {"", false}};
  for (const std::size_t filler : {0, 40}) {
    for (std::size_t i = 0; i < filler; ++i) entries.push_back("filler " + std::to_string(i));
    const testing_support::ListOf list(entries);
    const ExcludedNames excluded(list);
    for (const auto& [name, held] : cases)
      EXPECT_EQ(excluded.holds(name), held) << name << " among " << entries.size();
  }
  EXPECT_FALSE(ExcludedNames(nullptr).holds("Hidden Size"));
}

}  // namespace
}  // namespace repgen
