// The value rules against plain forms of what they promise, over many texts:
// the number test (and the host's, which follows the same rule) against
// strtod itself, the keyword tests against a plain search of an upper-cased
// copy.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/text_utils.h"
#include "tables/attribute_name_facts.h"
#include "tables/message_sections.h"
#include "tables/value_rules.h"

namespace repgen {
namespace {

// The rule as the header states it: a character other than a blank or
// control character, and strtod, which skips leading white space, reads the
// text to its end.
int is_double_by_strtod(const std::string& text, double* number) {
  bool graphic = false;
  for (unsigned char c : text) graphic = graphic || (c >= 33 && c <= 126);
  if (text.empty() || !graphic) return 0;
  char* end = nullptr;
  *number = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() ? 1 : 0;
}

TEST(ValueRulesAgreement, IsDoubleAgreesWithStrtod) {
  const std::vector<std::string> leads = {"", " ", "\t", "\n "};
  const std::vector<std::string> bodies = {
      "P",   "x",   "+",   "-",   ".",    "i",   "I",    "n",   "N",     "inf", "nan",
      "NaN", "Inf", "infinity", "0x1p3", "0X10", "1",  "12.5", "-7", "+.5", "%",  "#",
      "e5",  "(",   "\xe9", ",5", "1,5", "--1", "+-1", "1e", ".e1", "PSIA", "1/HR", "---"};
  const std::vector<std::string> tails = {"", "5", " ", "A", "\n"};
  for (const std::string& lead : leads)
    for (const std::string& body : bodies)
      for (const std::string& tail : tails) {
        const std::string text = lead + body + tail;
        SCOPED_TRACE("\"" + text + "\"");
        double expected = -99, got = -99;
        const int want = is_double_by_strtod(text, &expected);
        EXPECT_EQ(TavUtilIsDouble(text, &got), want);
        if (expected != expected)  // nan
          EXPECT_NE(got, got);
        else
          EXPECT_EQ(got, expected);
        // The host's number test is the same rule, with 0 for a number.
        double hostNumber = -99;
        EXPECT_EQ(host::convert_todouble(text, &hostNumber), want ? 0 : 1);
        if (!want) {
          EXPECT_EQ(hostNumber, -99);
        } else if (expected == expected) {
          EXPECT_EQ(hostNumber, expected);
        }
      }
}

bool holds_by_upper_copy(std::string name, const std::string& keyword) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name.find(keyword) != std::string::npos;
}

TEST(ValueRulesAgreement, KeywordTestsAgreeWithAPlainSearch) {
  const std::vector<std::string> names = {
      "",           "N",          "Note",        "notes",        "xNOTE",       "NOT E",
      "NOTNOTE",    "nOtE",       "Warning 1",   "WARNINWARNING", "warnin",     "Error",
      "ERRO",       "eRRORs",     "TERROR",      "Sizing note(s)", "SIZING NOTE(S) 2",
      "sizing notes", "Sizing note (s)", "Sizing calculation(s)", "SIZING CALCULATION(S)",
      "Sizing calculations", "Stage temperature units", "\xc9rror", "WARNING\nNOTE",
      "sizing note(s)sizing calculation(s)", "NOTE(S)",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(slot_is_warning(name), holds_by_upper_copy(name, "WARNING") ? 1 : 0);
    EXPECT_EQ(slot_is_error(name), holds_by_upper_copy(name, "ERROR") ? 1 : 0);
    EXPECT_EQ(slot_is_note(name), holds_by_upper_copy(name, "NOTE") ? 1 : 0);
    EXPECT_EQ(slot_is_sizing_note(name), holds_by_upper_copy(name, "SIZING NOTE(S)") ? 1 : 0);
    EXPECT_EQ(slot_is_sizing_calc(name),
              holds_by_upper_copy(name, "SIZING CALCULATION(S)") ? 1 : 0);
  }
}

// The facts kept of a name give the value rules' own answers for it: its
// shape as value_shape_of works it out from the name, its message kind as
// classify_message does from the shown name. Names whose shown form differs
// in more than letter case (blanks taken out, a long name wrapped, even
// through a keyword) among them.
TEST(ValueRulesAgreement, NameFactsAgreeWithTheRules) {
  const std::vector<std::string> names = {
      "Duty", "Feed", "FEED STREAMS", "Outlets", "object name", "OBJECT NAME",
      " object name", "Pump warning", "ERROR 3", "Sizing Note(s) x", "SIZING CALCULATION(S)",
      "note", "Notes on feed", "  Warning  ", "Feed ", "_hidden", "Cp ratio", "Description",
      std::string(45, 'x') + "WARNING", std::string(47, 'y') + "Error", std::string(60, 'z'),
      std::string(50, 'n') + " Feed", "War ning", "W arning",
  };
  std::vector<host::AttributeView> views;
  for (const std::string& name : names) views.push_back({name, "1"});
  std::vector<const AttributeNameFacts*> facts;
  attribute_name_facts_of(views, facts);
  ASSERT_EQ(facts.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::string shown = names[i];
    TavUtilTrimSlot(shown, kShownNameWidth);
    EXPECT_EQ(facts[i]->shown, shown);
    EXPECT_EQ(facts[i]->shape, value_shape_of(names[i]));
    EXPECT_EQ(facts[i]->message, classify_message(shown));
    EXPECT_EQ(facts[i]->stream, host::is_stream_attribute(names[i]));
  }
}

}  // namespace
}  // namespace repgen
