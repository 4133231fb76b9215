/*
 * Walks items through their process, sizing, design and cost data and checks what the visitor is
 * told. A recorder turns each visitor call into a line of text, which is compared with the
 * expected lines, and also collects the process and sizing rows in the report's own row form. The
 * second test generates the real report and compares its table rows with those collected ones, so
 * the walk and the report cannot drift apart unnoticed.
 */
#include "report/item_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/many_report.h"
#include "report/report_fixture.h"

namespace {

using namespace report_test;
using testing_support::ListOf;
using testing_support::read_file;

// Items whose tables use every row rule: the item-model row first, stream
// rows with display names, values with a unit on their second line, hidden
// values and names, messages, a long name, a long value, a block that two
// items share, the sizer template and the sizing table's excluded names.
constexpr std::string_view kPlant = R"json({
  "stores": {
    "items": {
      "HTX-SHELTUBE  E-101 Feed heater": {"attributes": {
        "Display Name": "HTX-SHELTUBE  Feed heater E-101", "Type": "B1",
        "SUMMARY COSTS": ["1.50", "2", "3", "10"]}},
      "PMP-CENTRIF   P-1": {"attributes": {"Type": "B1"}},
      "PMP-CENTRIF   P-2": {"attributes": {"Type": "B2"}},
      "SHORT": {}
    },
    "proc": {
      "B1": {"attributes": {
        "Feed": ["S1", "S2"], "Product": "S3", "item model": "HEATER",
        "Duty": ["5.5", "MW"], "Stages": ["10", "20"], "Three": ["a", "b", "c"],
        "CpMix": 2, "_ID": 7, "Description": "x", "object name": "B1",
        "WARNING 1": "too hot", "Note": "see", "Formula": "=SUM(A1)",
        "A name that is longer than forty-eight characters, surely": "long",
        "Long value": "LONGVALUE"}},
      "B2": {"attributes": {"Pressure": [" 3 ", "BAR"]}},
      "S1": {}, "S2": {}, "S3": {}
    },
    "size": {
      "HTX-SHELTUBE  E-101 Feed heater": {"attributes": {
        "Area": ["50", "M2"], "Weight": 9, "Display Name": "x", "ERROR 2": "bad",
        "Sizing Notes": "n"}},
      "PMP-CENTRIF   P-2": {"attributes": {"Head": 40}}
    },
    "cache\\VROxt": {"Sizing - ST1": {"list": ["Area", "Display Name", "Sizing Notes"]},
                     "Sizing - PC1": {"list": ["Head"]}},
    "proj": {"HTX-SHELTUBE  E-101 Feed heater": {"attributes": {"__ov__REFERENCE_NUMBER": "12"}}},
    "STD": {"Standard Basis Input File": {"attributes": {"Currency Symbol": "$"}}}
  },
  "display_names": {"S1": "Column feed", "S3": "Heater outlet"},
  "sizer_templates": [{"category": "HTX", "type": "SHELTUBE", "code": "ST1"},
                      {"category": "PMP", "type": "CENTRIF", "code": "PC1"}]
})json";

// The first 14 characters of a name, padding blanks included, are the item code: "HTX-SHELTUBE"
// plus two blanks here, "PMP-CENTRIF" plus three below. The blanks inside these names therefore
// matter.
constexpr std::string_view kE101 = "HTX-SHELTUBE  E-101 Feed heater";
constexpr std::string_view kP1 = "PMP-CENTRIF   P-1";
constexpr std::string_view kP2 = "PMP-CENTRIF   P-2";

// Every call of the visitor as a line of text.
class Recorder : public repgen::ItemDataVisitor {
public:
  std::string text;
  // The rows of both tables in the fixture template's row form.
  std::string rows;

  void titles(const repgen::ItemTitles& t) override {
    add("item", {t.item, t.code, t.name, t.displayName});
  }
  void process_row(const repgen::ShownRow& r) override {
    add("process", {r.object, r.name, r.value, r.unit});
    // Process and sizing rows go into one string in the order of the calls, which is the order in
    // which the report has them. Design rows stay out, since their table uses another row form.
    rows += row(r.name, r.value, r.unit);
  }
  void sizing_row(const repgen::ShownRow& r) override {
    add("sizing", {r.object, r.name, r.value, r.unit});
    rows += row(r.name, r.value, r.unit);
  }
  void design_row(std::string_view item, const repgen::DesignRowTexts& r) override {
    add("design", {item, r.parameter, r.value, r.units});
  }
  void summary_costs(std::string_view item, const repgen::CSummaryCosts& costs) override {
    // The views point into data that belongs to the caller, so they are joined into the text
    // before this method returns. For E-101 the category line carries 1.50, 2 and 3, then the
    // subtotal's material, which comes as "2" from 1.50, and then the total, 10.
    std::vector<std::string_view> parts = {item, costs.currency};
    for (const auto* c : costs.categories) {
      parts.push_back(c->name);
      parts.push_back(c->material);
      parts.push_back(c->manpower);
      parts.push_back(c->manhours);
    }
    parts.push_back(costs.subtotal.material);
    parts.push_back(costs.total);
    add("costs", parts);
  }

private:
  // A bar stands before every part, so an empty part stays visible: a row without a unit ends in a
  // bar, and "SHORT", which is all code, ends in two for its empty name and display name.
  void add(std::string_view what, const std::vector<std::string_view>& parts) {
    text += what;
    for (std::string_view p : parts) text += "|" + std::string(p);
    text += "\n";
  }
};

class ItemDataTest : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    std::string plant(kPlant);
    // Swaps the nine-character placeholder for 300 characters, so that the value is longer than
    // what is shown. The search is case-sensitive and does not hit the attribute name "Long
    // value".
    plant.replace(plant.find("LONGVALUE"), 9, std::string(300, 'v'));
    testing_support::load_project(plant);
    // The last field, 12, matches the reference number that the project store gives for E-101,
    // which ties these lines to that item. The blanks around "Duty", "1.5" and "MW" are expected
    // to be gone, and the word "title" in the unit's place gives an empty unit.
    testing_support::write_file(path("BPROJID"),
                                "10|a|b| Duty |1.5 |c| MW |||||||12\n"
                                "10|a|b|Basis|||title|||||||12\n");
  }

  std::string walk(const std::vector<std::string>& items, Recorder& recorder) {
    // One walk object serves all items because it remembers which blocks it has shown. With a new
    // object per item, P-1 would repeat the rows of B1.
    repgen::ItemDataWalk walk("items", "proc", "size");
    for (const std::string& item : items) walk.walk(item, recorder);
    return recorder.text;
  }
};

TEST_F(ItemDataTest, GivesWhatTheReportShowsAsData) {
  Recorder recorder;
  // Of the 300 characters in the plant, 254 are expected to come through.
  const std::string v(254, 'v');
  // Attributes such as "Stages", "CpMix" and "Note" must be absent. "Feed" names two streams and
  // gives "Column feed,S2", as S2 has no display name. "Area" is the one sizing row of E-101:
  // "Weight" is not in the template's list, and "Display Name" and "Sizing Notes" are dropped
  // although they are. The value " 3 " loses its trailing blank but keeps the leading one.
  EXPECT_EQ(walk({std::string(kE101), std::string(kP1), std::string(kP2), "SHORT"}, recorder),
            "item|HTX-SHELTUBE  E-101 Feed heater|HTX-SHELTUBE  |E-101 Feed heater|"
            "Feed heater E-101\n"
            "process|B1|Item model|HEATER|\n"
            "process|B1|Feed|Column feed,S2|\n"
            "process|B1|Product|Heater outlet|\n"
            "process|B1|A name that is longer than forty-eight characters, surely|long|\n"
            "process|B1|Duty|5.5|MW\n"
            "process|B1|Formula|=SUM(A1)|\n"
            "process|B1|Long value|" + v + "|\n"
            "sizing|HTX-SHELTUBE  E-101 Feed heater|Area|50|M2\n"
            "design|HTX-SHELTUBE  E-101 Feed heater|Duty|1.5|MW\n"
            "design|HTX-SHELTUBE  E-101 Feed heater|Basis||\n"
            "costs|HTX-SHELTUBE  E-101 Feed heater|$|Equipment&Setting|1.50|2|3|2|10\n"
            // The block of P-1 was shown under E-101.
            "item|PMP-CENTRIF   P-1|PMP-CENTRIF   |P-1|P-1\n"
            "item|PMP-CENTRIF   P-2|PMP-CENTRIF   |P-2|P-2\n"
            "process|B2|Pressure| 3|BAR\n"
            "sizing|PMP-CENTRIF   P-2|Head|40|\n"
            "item|SHORT|SHORT||\n");
}

TEST_F(ItemDataTest, RowsAreTheRowsOfTheReportsTablesAlsoAfterAReport) {
  // The report first, in the same process: its done-object list and column
  // units must not change what the walk gives.
  const ListOf items({kE101, kP1, kP2, "SHORT"});
  // Link making is off (the second 0), so stream names stand in the cells as plain text, the same
  // as in the recorder's rows.
  ASSERT_EQ(repgen::rep_gen_html_report_many("items", items, "proc", "size", path("r.htm"), 0, 0,
                                             template_path().c_str(), "P", "S", "."),
            1);
  const std::string companion = read_file(path("r.ht!"));
  std::string reportRows;
  // Cuts the rows out of the companion by their opening text, which design and cost rows do not
  // share. The 7 is the length of the closing tag with its two line feeds, so each piece ends
  // where the next search begins.
  for (std::size_t at = 0; (at = companion.find("<TR >\n<TD>", at)) != std::string::npos;) {
    const std::size_t end = companion.find("</TR>\n\n", at) + 7;
    reportRows += companion.substr(at, end - at);
    at = end;
  }
  Recorder recorder;
  walk({std::string(kE101), std::string(kP1), std::string(kP2), "SHORT"}, recorder);
  // The one difference: the report wraps the long name.
  std::string wrapped = recorder.rows;
  const std::string longName = "A name that is longer than forty-eight characters, surely";
  // The cut falls after exactly 48 characters, even inside a word: "character" stays on the first
  // line, and "s, surely" follows on the next after two blanks.
  wrapped.replace(wrapped.find(longName), longName.size(),
                  longName.substr(0, 48) + "\n  " + longName.substr(48));
  EXPECT_EQ(wrapped, reportRows);
}

TEST_F(ItemDataTest, WithoutAProcessStoreThereAreNoProcessRows) {
  Recorder recorder;
  // P-2 has a block with data in the process store, so the missing rows come from the null store
  // name alone. Its sizing row must still appear.
  repgen::ItemDataWalk walk("items", nullptr, "size");
  walk.walk(kP2, recorder);
  EXPECT_EQ(recorder.text,
            "item|PMP-CENTRIF   P-2|PMP-CENTRIF   |P-2|P-2\n"
            "sizing|PMP-CENTRIF   P-2|Head|40|\n");
}

}  // namespace
