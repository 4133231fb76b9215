// Installing a host table, what a table carries, the defaults of the calls it
// leaves null, and calls back into the library from inside a host's call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forwarding_host.h"
#include "host/host_table.h"
#include "host/service_names.h"
#include "host/store_reads.h"
#include "plant_run.h"
#include "repgen/repgen_host.h"
#include "support/test_support.h"

namespace {

using testing_support::ForwardingHost;
using testing_support::HostCall;
using testing_support::PlantRun;

// Puts our JSON host back when the test ends, however it ends.
struct JsonHostAfter {
  ~JsonHostAfter() { repgen_use_host(nullptr, nullptr); }
};

TEST(HostTable, ATableThatCannotBeUsedIsRefusedAndTheHostInForceStays) {
  PlantRun run;
  const std::string before = run.report();
  const JsonHostAfter after;
  ForwardingHost host;
  struct Case {
    const char* what;
    void (*spoil)(repgen_host&);
    const char* error;
  };
  const std::vector<Case> cases = {
      {"version 0", [](repgen_host& t) { t.version = 0; },
       "repgen_use_host: the host table's version 0 is not one this library knows (1 to 1)"},
      {"a later version", [](repgen_host& t) { t.version = 2; },
       "repgen_use_host: the host table's version 2 is not one this library knows (1 to 1)"},
      {"a smaller size", [](repgen_host& t) { t.size = offsetof(repgen_host, generation); },
       "repgen_use_host: the host table's size 112 is smaller than its version's table (120 "
       "bytes)"},
      {"no has_object", [](repgen_host& t) { t.has_object = nullptr; },
       "repgen_use_host: the host table has no has_object call, which every host must answer"},
      {"no attribute_value", [](repgen_host& t) { t.attribute_value = nullptr; },
       "repgen_use_host: the host table has no attribute_value call, which every host must "
       "answer"},
      {"no attributes", [](repgen_host& t) { t.attributes = nullptr; },
       "repgen_use_host: the host table has no attributes call, which every host must answer"},
  };
  for (const Case& c : cases) {
    repgen_host table = host.table();
    c.spoil(table);
    EXPECT_EQ(repgen_use_host(&table, &host), 0) << c.what;
    EXPECT_STREQ(repgen_host_last_error(), c.error) << c.what;
  }
  host.clear_counts();
  EXPECT_EQ(run.report(), before) << "the host in force changed";
  EXPECT_EQ(host.calls(HostCall::kHasObject), 0u) << "a refused table was used";

  EXPECT_EQ(repgen_use_host(&host.table(), &host), 1);
  EXPECT_STREQ(repgen_host_last_error(), "");
  EXPECT_EQ(repgen_use_host(nullptr, nullptr), 1);
}

// The example plant's report through a table that hands every call on to
// the JSON host is the JSON host's own, and the report uses every call.
TEST(HostTable, ATableCarriesAllThatTheReportNeeds) {
  PlantRun run;
  const std::string direct = run.report();
  ASSERT_NE(direct, "<failed>");
  const JsonHostAfter after;
  ForwardingHost host;
  ASSERT_EQ(repgen_use_host(&host.table(), &host), 1);
  testing_support::unset_env("SOURCE_DATE_EPOCH");
  testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
  EXPECT_EQ(run.report(), direct);
  // A report that cannot be written tells the host through its message call.
  EXPECT_EQ(wrap_rep_gen_report_object_htm("/nonexistent/folder/x.htm", "process", "B-C101",
                                           REPGEN_TEMPLATES "/report.html", 1),
            0);
  const char* names[] = {"has_object",   "attribute_value",     "attributes",
                         "stored_list",  "open_store",          "release_store",
                         "is_stream_attribute", "display_name", "host_text",
                         "sizer_template_code", "local_time",   "message",
                         "generation"};
  for (std::size_t i = 0; i < static_cast<std::size_t>(HostCall::kCount); ++i)
    EXPECT_GT(host.calls(static_cast<HostCall>(i)), 0u) << names[i] << " was never called";
}

// A table of the three required calls only: names are shown as they are,
// the built-in stream names hold, no object has a stored list or a sizer
// template, and the program texts are the library's. The same report comes
// from the JSON host over the same project without display names, sizer
// templates and stored lists, which is what those defaults stand for.
TEST(HostTable, TheCallsATableLeavesNullHaveTheirDefaults) {
  testing_support::TempDir dir;
  const std::string project = R"({"stores": {
    "proj": {"EQP PUMP      P-1 Feed pump": {"attributes": {"Type": "B-1",
      "Display Name": "EQP PUMP      Pump one"}}},
    "process": {"B-1": {"attributes": {"Feed": "S-1", "Outlet": "S-2", "Duty": "5\nkW",
      "_WARN_1": "hot"}, "list": ["S-1", "S-2"]},
                "S-1": {"attributes": {"ITEM MODEL": "Stream", "Flow": "10"}},
                "S-2": {"attributes": {"Flow": "9"}}},
    "size": {"EQP PUMP      P-1 Feed pump": {"attributes": {"Head": "30\nm", "_WARN_A": "w"}}}},
    "stream_attributes": ["Outlet"])";
  const std::string extras = R"(,
    "display_names": {"S-1": "Feed stream", "B-1": "Block one"},
    "sizer_templates": [{"category": "EQP", "type": "PUMP", "code": "P1"}],
    "registry": {"program_name": "Estimator", "version": "12", "build": "7"}})";
  const std::string templateText =
      "<P>_VERSION_</P>\n<P>_DATE_</P>\n<TOC HREF=_DEST_ITEM_>_TO_ITEM_</TOC>\n"
      "<OBJECT ID=_OBJ_NAME_>_OBJ_DISP_NAME_</OBJECT>\n"
      "<A HREF=_DEST_>_VALUE_</A>_TABLE_VALUE_LINK_\n<TABLE>\n<TR><TH>P</TH></TR>\n<TR >\n"
      "<TD>_PROP_|_VALUE_|_UNIT_</TD></TR>\n</TABLE>\n";
  testing_support::write_file(dir.path() / "t.html", templateText);
  testing_support::write_file(dir.path() / "full.json", project + extras);
  testing_support::write_file(dir.path() / "plain.json", project + "}");
  const testing_support::KeptVariable epoch("SOURCE_DATE_EPOCH");
  testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
  const testing_support::ChangeDir cwd(dir.path());
  const auto report = [&](const char* out) {
    repgen_list* items = list2_create();
    list2_append_to_end(items, "EQP PUMP      P-1 Feed pump", 0);
    tav_gDone_obj_list_create();
    const int many = rep_gen_html_report_many("proj", items, "process", "size", out, 0, 1,
                                              "t.html", "Plant", "Case", "costs");
    const int joined = many && rep_gen_terminate_report(out);
    tav_gDone_obj_list_delete();
    list2_delete(items);
    return joined ? testing_support::read_file(dir.path() / out) : std::string("<failed>");
  };

  // The JSON host without the settings and lists that the defaults replace.
  ASSERT_EQ(repgen_host_load_project("plain.json"), 1) << repgen_host_last_error();
  std::string expected;
  {
    ForwardingHost lists;
    // The plain project's stored list goes too, and the stream names
    // become the built-in ones.
    repgen_host table = lists.table();
    table.stored_list = nullptr;
    table.is_stream_attribute = nullptr;
    const JsonHostAfter after;
    ASSERT_EQ(repgen_use_host(&table, &lists), 1);
    expected = report("expected.htm");
  }
  ASSERT_NE(expected.find("<P>repgen 1.0.0(Build 1)</P>"), std::string::npos) << expected;

  ASSERT_EQ(repgen_host_load_project("full.json"), 1) << repgen_host_last_error();
  const std::string full = report("full.htm");
  ASSERT_NE(full.find("<P>Estimator 12(Build 7)</P>"), std::string::npos) << full;
  ASSERT_NE(full.find("Feed stream"), std::string::npos) << full;
  ForwardingHost host;
  repgen_host table{};
  table.version = REPGEN_HOST_VERSION;
  table.size = sizeof table;
  table.has_object = host.table().has_object;
  table.attribute_value = host.table().attribute_value;
  table.attributes = host.table().attributes;
  const JsonHostAfter after;
  ASSERT_EQ(repgen_use_host(&table, &host), 1);
  EXPECT_EQ(report("minimal.htm"), expected);
  repgen_host_reset();
}

// From inside a call of the host, the calls that would start a report,
// change the host or the done-object list are refused; the report in
// progress goes on.
TEST(HostTable, CallsBackIntoTheReportsAreRefused) {
  PlantRun run;
  const std::string direct = run.report();
  const JsonHostAfter after;
  ForwardingHost host;
  std::vector<int> answers;
  bool asked = false;
  host.hasObject = [&](const char* store, const char* object) {
    if (!asked) {
      asked = true;
      repgen_list* items = list2_create();
      answers.push_back(rep_gen_html_report_many("proj", items, "", "size", "x.htm", 0, 0, "",
                                                 "", "", ""));
      answers.push_back(wrap_rep_gen_report_object_htm("x.htm", "process", "B-C101", "", 0));
      answers.push_back(rep_gen_terminate_report("x.htm"));
      answers.push_back(repgen_use_host(nullptr, nullptr));
      answers.push_back(repgen_host_load_project("project.json"));
      answers.push_back(tav_gDone_obj_list_create() != nullptr);
      list2_delete(items);
    }
    return repgen_json_host()->has_object(nullptr, store, object);
  };
  ASSERT_EQ(repgen_use_host(&host.table(), &host), 1);
  testing_support::MessageCapture messages;
  EXPECT_EQ(run.report(), direct);
  EXPECT_EQ(answers, std::vector<int>(6, 0));
  EXPECT_EQ(messages.messages(),
            (std::vector<std::string>{
                "rep_gen_html_report_many was called from inside a call of the host; refused",
                "wrap_rep_gen_report_object_htm was called from inside a call of the host; refused",
                "rep_gen_terminate_report was called from inside a call of the host; refused",
                "repgen_use_host was called from inside a call of the host; refused",
                "repgen_host_load_project was called from inside a call of the host; refused",
                "tav_gDone_obj_list_create was called from inside a call of the host; refused"}));
}

// Each store read as one text: what it answered and what it gave.
std::string store_reads(std::string_view store, std::string_view object,
                        std::string_view attribute) {
  std::string value = "old";
  std::string text = std::to_string(host::has_object(store, object)) + "|" +
                     std::to_string(host::has_attributes(store, object)) + "|" +
                     std::to_string(host::read_attribute(store, object, attribute, value, "dflt")) +
                     ":" + value + "|";
  host::AttributeTexts texts;
  text += std::to_string(host::view_sorted_attributes(store, object, texts));
  for (const host::AttributeView& a : texts.views)
    text += "," + std::string(a.name) + "=" + std::string(a.value);
  return text + "|" + std::to_string(host::is_stream_attribute(attribute));
}

// Expects answers_of_each() to give expected with our JSON host in force,
// asked where it stands, and again through a table that hands each call on
// to it (which must then be asked call at least once).
template <class Answers>
void expect_alike_directly_and_through_a_table(Answers answers_of_each,
                                               const std::vector<std::string>& expected,
                                               HostCall call) {
  EXPECT_EQ(answers_of_each(), expected);
  const JsonHostAfter after;
  ForwardingHost host;
  ASSERT_EQ(repgen_use_host(&host.table(), &host), 1);
  EXPECT_EQ(answers_of_each(), expected);
  EXPECT_GT(host.calls(call), 0u);
  repgen_host_reset();
}

// Our JSON host, in force, is asked with the names as they stand; a table
// that hands each call on to it is asked with zero-terminated copies. Both
// give the same answers: names in another letter case, missing ones, names
// with a zero byte (which name nothing, and are asked of no host), and,
// once the report in progress has failed, nothing.
TEST(HostTable, StoreReadsAnswerAlikeAskedDirectlyOrThroughATable) {
  testing_support::load_project(std::string(R"({"stores": {"process": {
      "B-1": {"attributes": {"Feed": "S-1", "Duty": "5\nkW"}},
      "B-2": {"attributes": {}}}}})"));
  const std::string zeroStore("process\0x", 9), zeroObject("B-1\0", 4), zeroName("Feed\0", 5);
  const struct {
    std::string_view store, object, attribute, answers;
  } cases[] = {
      {"process", "B-1", "Feed", "1|1|1:S-1|1,Duty=5\nkW,Feed=S-1|1"},
      {"PROCESS", "b-1", "duty", "1|1|1:5\nkW|1,Duty=5\nkW,Feed=S-1|0"},
      {"process", "B-1", "Missing", "1|1|0:dflt|1,Duty=5\nkW,Feed=S-1|0"},
      {"process", "B-2", "Feed", "1|0|0:dflt|1|1"},
      {"process", "B-3", "Feed", "0|0|0:dflt|0|1"},
      {"other", "B-1", "Feed", "0|0|0:dflt|0|1"},
      {zeroStore, "B-1", "Feed", "0|0|0:dflt|0|1"},
      {"process", zeroObject, "Feed", "0|0|0:dflt|0|1"},
      {"process", "B-1", zeroName, "1|1|0:dflt|1,Duty=5\nkW,Feed=S-1|0"},
  };
  const auto answers_of_each = [&] {
    const host::HostReport report;
    std::vector<std::string> answers;
    for (const auto& c : cases) answers.push_back(store_reads(c.store, c.object, c.attribute));
    host::in_force::fail("attributes", "failed");
    answers.push_back(store_reads("process", "B-1", "Feed"));
    return answers;
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.emplace_back(c.answers);
  expected.emplace_back("0|0|0:dflt|0|0");
  expect_alike_directly_and_through_a_table(answers_of_each, expected, HostCall::kAttributeValue);
}

// A display name asked of our JSON host where it stands, or through a table
// that hands the call on: the same answers, for names the host knows (in any
// letter case), names like them that it does not know, names with a zero
// byte, and, once the report in progress has failed, none.
TEST(HostTable, DisplayNamesAnswerAlikeAskedDirectlyOrThroughATable) {
  testing_support::load_project(std::string(
      R"({"display_names": {"S1": "Feed to column", "Duty": "Heat duty", "B-10": "Reactor"}})"));
  const struct {
    std::string_view name, shown;
  } cases[] = {
      {"S1", "1:Feed to column"},  {"s1", "1:Feed to column"}, {"DUTY", "1:Heat duty"},
      {"Dutz", "0:"},              {"S2", "0:"},               {"12.5", "0:"},
      {"B-10", "1:Reactor"},       {"B-1", "0:"},              {"", "0:"},
      {std::string_view("S1\0", 3), "0:"}, {std::string_view("Du\0y", 4), "0:"},
  };
  const auto answers_of_each = [&] {
    const host::HostReport report;
    std::vector<std::string> answers;
    const auto shown_of = [](std::string_view name) {
      std::string scratch = "old";
      std::string_view shown;
      const bool found = host::shown_name_view(name, scratch, shown);
      return std::to_string(found) + ":" + std::string(found ? shown : std::string_view());
    };
    for (const auto& c : cases) answers.push_back(shown_of(c.name));
    host::in_force::fail("display_name", "failed");
    answers.push_back(shown_of("S1"));
    return answers;
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.emplace_back(c.shown);
  expected.emplace_back("0:");
  expect_alike_directly_and_through_a_table(answers_of_each, expected, HostCall::kDisplayName);
}

}  // namespace
