/*
 * Runs the host's text helpers over tables of inputs and exact results: number parsing, in-place
 * edits of strings, and the current date as text. Each date case sets or unsets SOURCE_DATE_EPOCH
 * through a scoped object, captures the host's messages and asks for the time twice, so both the
 * text and the number of messages are checked. Loops open a trace per row, so that a failure names
 * its input.
 */
#include "host/text_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "support/test_support.h"

#include "support/test_platform.h"

namespace {

TEST(TextUtils, ConvertToDouble) {
  struct Case {
    const char* text;
    int result;
    double number;
  } cases[] = {
      {"1.5", 0, 1.5},    {"  42", 0, 42},   {"-3e2", 0, -300}, {"0x10", 0, 16}, {"+.5", 0, 0.5},
      {"", 1, -1},        {" ", 1, -1},      {"\t\n", 1, -1},   {"12 ", 1, -1},  {"12abc", 1, -1},
      {"P-101", 1, -1},   {"1,5", 1, -1},    {"150\nGPM", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The start value -1 is also the number expected in the failing rows, which shows that a
    // refused text leaves the output untouched. Blanks before a number are accepted ("  42" gives
    // 42), but anything after it is refused, even the single blank of "12 ".
    double number = -1;
    EXPECT_EQ(host::convert_todouble(c.text, &number), c.result);
    EXPECT_EQ(number, c.number);
  }
  // The literal is in two pieces because "\02" would be read as one octal escape. The view holds
  // three characters, with a zero byte in the middle; a parser that stopped at that byte would
  // wrongly accept it as 1.
  EXPECT_EQ(host::convert_todouble(std::string_view("1\0" "2", 3), nullptr), 1);
  // A null output pointer is allowed and still gives the verdict on the text.
  EXPECT_EQ(host::convert_todouble("7", nullptr), 0);
}

TEST(TextUtils, InPlaceEdits) {
  struct Case {
    const char* text;
    const char* without_blanks;
    const char* lower;
    const char* upper;
  } cases[] = {
      {" \tA b\t ", "A b", " \ta b\t ", " \tA B\t "},
      {"", "", "", ""},
      {" \t ", "", " \t ", " \t "},
      {"\nX\n", "\nX\n", "\nx\n", "\nX\n"},
      {"Ünit mm", "Ünit mm", "Ünit mm", "ÜNIT MM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every edit starts from a fresh copy, because the functions change their argument. The row
    // with the umlaut shows that only its ASCII letters change case.
    std::string t = c.text;
    host::str_del_blanks(t);
    EXPECT_EQ(t, c.without_blanks);
    t = c.text;
    host::make_str_lower(t);
    EXPECT_EQ(t, c.lower);
    t = c.text;
    host::make_str_upper(t);
    EXPECT_EQ(t, c.upper);
  }
  std::string t = "a\nb\n\nc";
  host::replace_newline_withstring(t, "<BR>");
  EXPECT_EQ(t, "a<BR>b<BR><BR>c");
  std::string out = "old";
  host::change_space_to_uscore(" Pump  P-101 ", out);
  EXPECT_EQ(out, "_Pump__P-101_");
  // Source and destination are the same string here, so the function must not clear the
  // destination before it has read the source.
  out = "a b";
  host::change_space_to_uscore(out, out);
  EXPECT_EQ(out, "a_b");
}

// Sets SOURCE_DATE_EPOCH (unsets it for null) for the life of the object.
class SourceDateEpoch {
public:
  explicit SourceDateEpoch(const char* value) {
    if (value)
      testing_support::set_env("SOURCE_DATE_EPOCH", value);
    else
      testing_support::unset_env("SOURCE_DATE_EPOCH");
  }

private:
  // Members are built before the constructor body runs, so this object exists before the body
  // changes the variable, and it goes when the SourceDateEpoch goes.
  testing_support::KeptVariable kept_{"SOURCE_DATE_EPOCH"};
};

std::string time_now() {
  std::string out = "old";
  host::timefunc_get_local_time(out);
  return out;
}

TEST(TextUtils, LocalTimeAndSourceDateEpoch) {
  const std::string notPlain = ", not a plain number of seconds since 1970-01-01 00:00:00 UTC "
                               "(digits only, as date +%s prints it); the date is the local time "
                               "instead";
  struct Case {
    const char* epoch;
    const char* time;     // null: the clock's time
    std::string message;  // what the host's message function is told, if anything
  } cases[] = {
      {"0", "1970-01-01 00:00:00", ""},
      {"1700000000", "2023-11-14 22:13:20", ""},
      {"0001700000000", "2023-11-14 22:13:20", ""},
      {"253402300799", "9999-12-31 23:59:59", ""},
      {nullptr, nullptr, ""},
      {"abc", nullptr, "SOURCE_DATE_EPOCH is \"abc\"" + notPlain},
      {"1e3", nullptr, "SOURCE_DATE_EPOCH is \"1e3\"" + notPlain},
      {" 5", nullptr, "SOURCE_DATE_EPOCH is \" 5\"" + notPlain},
      {"5 ", nullptr, "SOURCE_DATE_EPOCH is \"5 \"" + notPlain},
      {"+5", nullptr, "SOURCE_DATE_EPOCH is \"+5\"" + notPlain},
      {"-1", nullptr, "SOURCE_DATE_EPOCH is \"-1\"" + notPlain},
      {"1.5", nullptr, "SOURCE_DATE_EPOCH is \"1.5\"" + notPlain},
      {"", nullptr, "SOURCE_DATE_EPOCH is \"\"" + notPlain},
      {"253402300800", nullptr,
       "SOURCE_DATE_EPOCH is \"253402300800\", a date after the year 9999; the date is the "
       "local time instead"},
      {"99999999999999999999999", nullptr,
       "SOURCE_DATE_EPOCH is \"99999999999999999999999\", a date after the year 9999; the date "
       "is the local time instead"},
  };
  const std::regex format("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}");
  for (const Case& c : cases) {
    // A row with an empty value makes sense only where the platform can hold an empty environment
    // variable.
    if (c.epoch && !*c.epoch && !testing_support::kEmptyEnvironmentValues) continue;
    SCOPED_TRACE(c.epoch ? c.epoch : "(unset)");
    SourceDateEpoch epoch(c.epoch);
    testing_support::MessageCapture messages;
    const std::string out = time_now();
    if (c.time) {
      EXPECT_EQ(out, c.time);
    } else {
      EXPECT_TRUE(std::regex_match(out, format)) << out;
      // Comparing as text works because the four-digit year comes first. A wrong fallback to
      // second 0 would give "1970-..." and fail here.
      EXPECT_GE(out, "2024");
    }
    // Told once, however many dates are asked for.
    time_now();
    // The capture began before the first of the two calls, so a repeated message would show up as
    // a second entry. Neighbouring rows with different bad values each expect their own message,
    // so one message for the whole process would not do.
    EXPECT_EQ(messages.messages(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

}  // namespace
