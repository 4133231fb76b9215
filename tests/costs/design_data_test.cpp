/*
 * Checks the way from an item's name to its HTML table: the name leads to a reference number in
 * the project's store, the number to the matching lines of a bar-separated file, and those lines
 * to records and table rows. The table tests write the file in a fresh folder, enter it and load
 * the project before they build the object, because building it already reads the data. The index
 * of lines is checked on its own against a plain line by line reading, which cuts its fields with
 * GetField and so leans on that method's own test.
 */
#include "costs/design_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "costs/design_data_index.h"
#include "support/test_support.h"

namespace {

using repgen::CDesignData;
using repgen::DesignDataIndex;
using repgen::DesignFields;
using repgen::DesignLine;
using repgen::split_design_fields;
using testing_support::ChangeDir;
using testing_support::TempDir;

// The three texts of one table row, used both for the table expected and for the plain reading of
// the file further down.
struct Row {
  std::string parameter, value, units;
};

// The table as it must come out, written out piece by piece.
std::string design_table(const std::vector<Row>& rows) {
  std::string t =
      "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n"
      "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Parameter</B></TD> \t<TD "
      "ALIGN=LEFT VALIGN=MIDDLE><B>Value</B></TD> \t<TD ALIGN=LEFT "
      "VALIGN=MIDDLE><B>Units</B></TD> \t</TR>\n\n";
  // With no rows the heading row and the closing tags still come out, which is what an item
  // without data must show.
  for (const Row& r : rows)
    t += "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>" + r.parameter +
         "</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>" + r.value +
         "</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>" + r.units + "</TD> \t</TR>\n";
  t += "\n</TBODY></TABLE>\n";
  return t;
}

// A design data line with 14 fields: code, parameter, value, units, reference.
std::string line(std::string_view code, std::string_view parameter, std::string_view value,
                 std::string_view units, std::string_view ref) {
  // Parameter, value and units are fields 4, 5 and 7, and the reference number is field 14; the
  // rest is filler. A line cut short before field 14 therefore has no reference number of its own.
  return std::string(code) + "|x|y|" + std::string(parameter) + "|" + std::string(value) +
         "|z|" + std::string(units) + "|8|9|10|11|12|13|" + std::string(ref) + "\n";
}

// One item "E-100" with the given reference-number text, and a second item
// "E-200" with the reference number 12 for lines of other items.
void load_items(std::string_view ref) {
  testing_support::load_project(
      R"({"stores": {"proj": {"E-100": {"attributes": {"__ov__REFERENCE_NUMBER": ")" +
      std::string(ref) +
      R"("}}, "E-200": {"attributes": {"__ov__REFERENCE_NUMBER": "7"}}}}})");
}

// One file and one reference number text for item "E-100", with the rows its table must then show.
struct DesignCase {
  const char* name;
  std::string file;
  const char* ref;
  std::vector<Row> rows;
};

TEST(DesignData, TableOfTheItemsRecords) {
  // The variant is the remainder of the code by 10: 21 gives 1, 20 gives 0, and -11 gives -1,
  // which is never shown. The first variant 1 line of a reference number drops the variant 0 lines
  // kept before it and shuts out those after it. So codes 10, 11, 20, 21 leave 11 and 21.
  const std::vector<DesignCase> cases = {
      {"variant 1 lines win, in file order",
       line("10", "A", "1", "m", "12") + line("11", "B", "2", "kg", "12") +
           line("11", "Other", "9", "s", "7") + line("20", "C", "3", "m", "12") +
           line("21", "D", "4", "bar", "12"),
       "12",
       {{"B", "2", "kg"}, {"D", "4", "bar"}}},
      {"variant 0 lines alone all show",
       line("10", "A", "1", "m", "12") + line("10", "Other", "9", "s", "7") +
           line("20", "C", "3", "m", "12"),
       "12",
       {{"A", "1", "m"}, {"C", "3", "m"}}},
      {"a variant 1 line before the variant 0 lines",
       line("11", "B", "2", "kg", "12") + line("10", "A", "1", "m", "12") +
           line("20", "C", "3", "m", "12"),
       "12",
       {{"B", "2", "kg"}}},
      {"variants 2, 9 and -1 never appear; -10 is variant 0",
       line("10", "A", "1", "m", "12") + line("12", "Two", "2", "", "12") +
           line("19", "Nine", "9", "", "12") + line("-11", "Minus", "1", "", "12") +
           line("-10", "E", "5", "s", "12"),
       "12",
       {{"A", "1", "m"}, {"E", "5", "s"}}},
      {"a short line has reference 0, as a non-numeric reference text",
       "10|x|y|Short|V\n" + line("10", "A", "1", "m", "12") + "10|x|y|P| W |z| kg \n",
       "none",
       {{"Short", "V", ""}, {"P", "W", "kg"}}},
      {"reference 0012 matches 12", line("10", "A", "1", "m", " 12"), "0012", {{"A", "1", "m"}}},
      {"TITLE units in any case leave the cell empty",
       line("10", "Heading", "", "TITLE", "12") + line("10", "Sub", "", " title ", "12") +
           line("10", "A", "1", "TiTlE\t", "12") + line("10", "B", "2", "TITLES", "12"),
       "12",
       {{"Heading", "", ""}, {"Sub", "", ""}, {"A", "1", ""}, {"B", "2", "TITLES"}}},
      {"texts trimmed, inner blanks kept, markers in values shown as written",
       line("10", " \tFlow _UNIT_ ", "\v_PARAM_ 1\f", " kg/h\r", "12"),
       "12",
       {{"Flow _UNIT_", "_PARAM_ 1", "kg/h"}}},
      {"CR LF line ends", "10|x|y|A|1|z|m|8|9|10|11|12|13|12\r\n10|x|y|B|2|z|s|8|9|10|11|12|13|12\r\n",
       "12",
       {{"A", "1", "m"}, {"B", "2", "s"}}},
      {"last line without a line feed", line("10", "A", "1", "m", "12") + "10|x|y|B|2|z|s|8|9|10|11|12|13|12",
       "12",
       {{"A", "1", "m"}, {"B", "2", "s"}}},
  };
  for (const DesignCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;  // a fresh folder each time: a new file, never one cached before
    // The object is given no path, so the file is looked for in the current directory. Declared
    // after dir, this is destroyed before it, and the folder outlasts the stay in it.
    ChangeDir here(dir.path());
    testing_support::write_file(dir.file("BPROJID"), c.file);
    load_items(c.ref);
    CDesignData data("E-100");
    // The constructor has already loaded the records, so this is a second load; the table below
    // shows that it does not double the rows.
    EXPECT_EQ(data.Load(), 1);
    EXPECT_EQ(data.HasData(), 1);
    EXPECT_EQ(data.GetHtmlTable(), design_table(c.rows));
  }
}

TEST(DesignData, RecordsKeepTheTextsAsRead) {
  TempDir dir;
  ChangeDir here(dir.path());
  testing_support::write_file(dir.file("BPROJID"),
                              "21|x|y| P |V |z|kg\r\n10|x|y|Q|W|z|m\n31|x|y|A|B\n-21|x|y|C|D|e|f\n");
  // No line of this file reaches field 14, so all of them count as reference number 0, the one the
  // item is given here.
  load_items("0");
  CDesignData data("E-100");
  ASSERT_NE(data.records, nullptr);
  // Codes 21 and 31 are variant 1 and stay, in file order. Code 10 is variant 0 and gives way to
  // them, and -21 has remainder -1 and is skipped.
  const repgen::DesignRecord& r = *data.records;
  EXPECT_EQ(r.parameter, " P ");
  EXPECT_EQ(r.value, "V ");
  // The last field of a line keeps its line end, here the units and in the next record the value.
  // Trimming belongs to the table, not to the records.
  EXPECT_EQ(r.units, "kg\r\n");
  EXPECT_EQ(r.variant, 1);
  ASSERT_NE(r.next, nullptr);
  EXPECT_EQ(r.next->parameter, "A");
  EXPECT_EQ(r.next->value, "B\n");
  EXPECT_EQ(r.next->units, "");
  EXPECT_EQ(r.next->next, nullptr);
}

TEST(DesignData, NothingFound) {
  struct Case {
    const char* name;
    const char* project;
    bool file;
    const char* item;
    int load;
  };
  const char* project =
      R"({"stores": {"proj": {"E-100": {"attributes": {"__ov__REFERENCE_NUMBER": "12"}},
                               "E-300": {"attributes": {"Type": "pump"}}}}})";
  // Load answers 1 once the item has a reference number and the file can be read, even if no line
  // matches; only HasData tells whether there are records. The other cases fail earlier, at the
  // store, the item, its attribute or the file, and give 0.
  const Case cases[] = {
      {"reference number with no matching line", project, true, "E-100", 1},
      {"no reference number", project, true, "E-300", 0},
      {"no such item", project, true, "E-999", 0},
      {"no store proj", R"({"stores": {"other": {"E-100": {"attributes": {}}}}})", true, "E-100",
       0},
      {"no design data file", project, false, "E-100", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ChangeDir here(dir.path());
    // The only line is for reference number 7, which neither item of the project has.
    if (c.file) testing_support::write_file(dir.file("BPROJID"), line("10", "A", "1", "m", "7"));
    testing_support::load_project(c.project);
    CDesignData data(c.item);
    EXPECT_EQ(data.Load(), c.load);
    EXPECT_EQ(data.HasData(), 0);
    EXPECT_EQ(data.GetHtmlTable(), design_table({}));
  }
}

TEST(DesignData, StoreStillServesAfterAMissingAttribute) {
  TempDir dir;
  ChangeDir here(dir.path());
  testing_support::write_file(dir.file("BPROJID"), line("10", "A", "1", "m", "12"));
  testing_support::load_project(
      R"({"stores": {"proj": {"E-100": {"attributes": {"__ov__REFERENCE_NUMBER": "12"}},
                               "E-300": {"attributes": {}}}}})");
  // The item exists but has no reference number. That failed lookup must not spoil the store for
  // the next object, which asks for an item that has one.
  CDesignData missing("E-300");
  EXPECT_EQ(missing.HasData(), 0);
  CDesignData found("E-100");
  EXPECT_EQ(found.GetHtmlTable(), design_table({{"A", "1", "m"}}));
}

TEST(DesignData, UnreadableFileGivesNoData) {
  TempDir dir;
  ChangeDir here(dir.path());
  // A folder under the file's name: the path exists, yet there is no text to read from it.
  std::filesystem::create_directory(dir.file("BPROJID"));
  load_items("12");
  CDesignData data("E-100");
  EXPECT_EQ(data.Load(), 0);
  EXPECT_EQ(data.HasData(), 0);
}

TEST(DesignData, LongLineIsReadWhole) {
  TempDir dir;
  ChangeDir here(dir.path());
  // Cut into pieces, the line would lose its record and give pieces without
  // a field 14, that is lines of reference 0.
  const std::string longParameter(300, 'p'), longValue(400, 'v');
  testing_support::write_file(dir.file("BPROJID"),
                              line("10", longParameter, longValue, "m", "12") +
                                  line("10", "B", "2", "s", "12"));
  load_items("12");
  CDesignData data("E-100");
  EXPECT_EQ(data.GetHtmlTable(), design_table({{longParameter, longValue, "m"},
                                               {"B", "2", "s"}}));
  // Asking for reference number 0 would bring such pieces to light. Both lines carry 12, so
  // nothing may be found.
  load_items("0");
  CDesignData other("E-100");
  EXPECT_EQ(other.HasData(), 0);
}

TEST(DesignData, ChangedFileIsReadAgain) {
  TempDir dir;
  ChangeDir here(dir.path());
  const std::string path = dir.file("BPROJID");
  testing_support::write_file(path, line("10", "A", "1", "m", "12"));
  load_items("12");
  EXPECT_EQ(CDesignData("E-100").GetHtmlTable(), design_table({{"A", "1", "m"}}));
  // Asked again with the file untouched, the answer must be the same, whether it is read anew or
  // kept from the first time.
  EXPECT_EQ(CDesignData("E-100").GetHtmlTable(), design_table({{"A", "1", "m"}}));

  // Same size, new content and a later modification time.
  auto before = std::filesystem::last_write_time(path);
  testing_support::write_file(path, line("11", "B", "2", "s", "12"));
  // The time is moved on by hand, since two writes in quick succession may leave the same
  // modification time on a file of the same size.
  std::filesystem::last_write_time(path, before + std::chrono::seconds(5));
  EXPECT_EQ(CDesignData("E-100").GetHtmlTable(), design_table({{"B", "2", "s"}}));

  // Another file under the same name.
  std::filesystem::remove(path);
  testing_support::write_file(path, line("10", "C", "3", "kg", "12"));
  EXPECT_EQ(CDesignData("E-100").GetHtmlTable(), design_table({{"C", "3", "kg"}}));

  // Once the file is gone, nothing kept from the earlier readings may be served in its place.
  std::filesystem::remove(path);
  CDesignData gone("E-100");
  EXPECT_EQ(gone.Load(), 0);
  EXPECT_EQ(gone.HasData(), 0);
}

TEST(DesignData, GetField) {
  struct Case {
    const char* line;
    int n;
    const char* field;
  };
  // Fields count from 1. A number below 1 gives the first field, and one past the last gives an
  // empty text: "a|b|" has three fields, the third empty, so 4 is past its end.
  const Case cases[] = {
      {"a|b|c", 1, "a"}, {"a|b|c", 2, "b"},  {"a|b|c", 3, "c"},     {"a|b|c", 4, ""},
      {"a|b|c", 0, "a"}, {"a|b|c", -5, "a"}, {"a|b|c\n", 3, "c\n"}, {"a||c", 2, ""},
      {"", 1, ""},       {"|", 2, ""},       {"a|b|", 4, ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that a missing field is seen to clear the text and not merely to leave
    // it alone.
    std::string out = "stale";
    CDesignData::GetField(c.line, c.n, out);
    EXPECT_EQ(out, c.field) << c.line << " field " << c.n;
  }
}

// The index splits each line once; every field agrees with GetField.
TEST(DesignData, SplitFieldsAgreeWithGetField) {
  const char* lines[] = {"",
                         "|",
                         "a|b|c",
                         "a||c\r\n",
                         "1|2|3|4|5|6|7|8|9|10|11|12|13|14",
                         "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16\n",
                         "x|||||||||||||",
                         "no bars\n",
                         // Bars on both sides of each 16 bytes, more bars than fields
                         // within 16 bytes, a last field longer than 16 bytes.
                         "123456789012345|7|901234567890123|5|7",
                         "1234567890123456|8|0123456789012345|7\r\n",
                         "||||||||||||||||||||||||||||||||||",
                         "abcdefghijklmnopqrstu|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p",
                         "a|b|c|d|e|f|g|h|i|j|k|l|m|the last field, well beyond sixteen bytes\n",
                         "10|D|E-1001|Joint efficiency|499.8|0||1|0|0|0|EQP|RBL1|100000\n"};
  for (const char* line : lines) {
    const DesignFields fields = split_design_fields(line);
    // Split fields are looked up by the same numbers as in GetField, from 1. Field 14 is the
    // highest that is used; on a line with more fields it must still end at the next bar.
    for (int n = 1; n <= 14; ++n) {
      std::string out;
      CDesignData::GetField(line, n, out);
      EXPECT_EQ(fields[static_cast<std::size_t>(n)], out) << line << " field " << n;
    }
  }
}

// The index read line by line in the plainest way: each line cut at its line
// feed, its fields by GetField, numbers by atoi, then the variant rule.
std::map<int, std::vector<Row>> index_by_lines(const std::string& file) {
  std::map<int, std::vector<Row>> lines;
  std::map<int, bool> variant1;
  for (std::size_t start = 0; start < file.size();) {
    std::size_t end = file.find('\n', start);
    // The line feed stays with its line, so that a last field keeps it here as it does in the
    // index.
    end = end == std::string::npos ? file.size() : end + 1;
    const std::string text = file.substr(start, end - start);
    start = end;
    std::string field;
    CDesignData::GetField(text, 1, field);
    // atoi skips leading blanks, stops at the first character that is no digit and gives 0 where
    // there is no number: "012" and "+12" are both 12, while an empty field is 0.
    const int variant = std::atoi(field.c_str()) % 10;
    CDesignData::GetField(text, 14, field);
    const int ref = std::atoi(field.c_str());
    if (variant != 0 && variant != 1) continue;
    // Only the first variant 1 line of a reference number clears what was kept; later ones add to
    // it. Asking variant1 may create an entry there, but lines gets a key only when a row follows,
    // so a key in it means there is data.
    if (variant == 1 && !variant1[ref]) {
      lines[ref].clear();
      variant1[ref] = true;
    } else if (variant == 0 && variant1[ref]) {
      continue;
    }
    Row row;
    CDesignData::GetField(text, 4, row.parameter);
    CDesignData::GetField(text, 5, row.value);
    CDesignData::GetField(text, 7, row.units);
    lines[ref].push_back(row);
  }
  return lines;
}

void expect_index_as_by_lines(const std::string& file) {
  SCOPED_TRACE("file \"" + file + "\"");
  // The index is handed a temporary copy, so the texts compared below must rest on what it holds
  // itself and not on file.
  const DesignDataIndex index{std::string(file)};
  const std::map<int, std::vector<Row>> expected = index_by_lines(file);
  for (const auto& [ref, rows] : expected) {
    const std::vector<DesignLine>* found = index.Find(ref);
    if (rows.empty()) {
      EXPECT_EQ(found, nullptr) << ref;
      continue;
    }
    ASSERT_NE(found, nullptr) << ref;
    ASSERT_EQ(found->size(), rows.size()) << ref;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ((*found)[i].parameter, rows[i].parameter) << ref << " line " << i;
      EXPECT_EQ((*found)[i].value, rows[i].value) << ref << " line " << i;
      EXPECT_EQ((*found)[i].units, rows[i].units) << ref << " line " << i;
    }
  }
  // A number that no kept line carries must give a null pointer, not an empty list. These few
  // include 0, the number of lines without a readable reference.
  for (int ref : {-1, 0, 1, 7, 12, 99}) {
    if (!expected.count(ref)) {
      EXPECT_EQ(index.Find(ref), nullptr) << ref;
    }
  }
}

// The index is built in one pass over the file (line ends and bars found
// together, an item's run of lines taken again without a search); it holds
// what a reading line by line gives.
TEST(DesignData, IndexHoldsWhatEachLineSays) {
  const std::vector<std::string> files = {
      "",
      "\n\n\n",
      // One item's reference number written in other ways on the lines after
      // it, items interleaved, and the same text for another number after a
      // line of another item.
      line("10", "A", "1", "m", "12") + line("10", "B", "2", "m", "012") +
          line("10", "C", "3", "m", "+12") + line("11", "D", "4", "m", "7") +
          line("10", "E", "5", "m", "12") + line("10", "F", "6", "m", "7"),
      line("10", "A", "1", "m", "12") + line("21", "B", "2", "m", "12\r") +
          line("10", "C", "3", "m", "12") + line("31", "D", "4", "m", "12"),
      // Lines shorter than 16 bytes, several to 16 bytes, no bars at all,
      // more than 14 fields, a last line without a line feed.
      "1|2\n3\n|||\n4|5|6|7|8\n",
      "0|a|b|c|d|e|f|g|h|i|j|k|l|5|x|y|z\n0|a|b|c|d|e|f|g|h|i|j|k|l|5\n0|p|q|r",
      line("10", std::string(40, 'p'), "v|w", "m", "12") + line("10", "A", "", "", "12"),
  };
  for (const std::string& file : files) expect_index_as_by_lines(file);

  // Files of lines of 1 to 16 fields, each of a few of the bytes that the
  // reading of a number or a field may stumble on.
  std::mt19937 random(5);
  // The digits 0, 1 and 2 stand twice, so variants 0 and 1 and repeated reference numbers come up
  // often. Signs, blanks, letters and the carriage return make numbers such as "-1", "+2" or "1x",
  // where reading may stop early.
  const std::string alphabet = "0011227 -+x\rab";
  // The generator starts from a fixed seed, so a file that fails comes up again on the next run,
  // and the trace prints it.
  for (int i = 0; i < 2000; ++i) {
    std::string file;
    for (std::size_t lines = random() % 12; lines > 0; --lines) {
      for (std::size_t fields = 1 + random() % 16; fields > 0; --fields) {
        // A field has 0 to 4 characters, so empty ones occur, also as code or reference number,
        // where they read as 0.
        for (std::size_t n = random() % 5; n > 0; --n) file += alphabet[random() % alphabet.size()];
        if (fields > 1) file += '|';
      }
      // Lines are counted down, so 1 is the last one; it goes without a line feed about half the
      // time, and the others always end in one.
      if (lines > 1 || random() % 2) file += '\n';
    }
    expect_index_as_by_lines(file);
  }
}

}  // namespace
