// Number reading against strtod itself: the plain decimal numbers read
// without it, and the whole rule with its shortcuts for words and blanks.
#include "base/number_reading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The rule as the header states it, by strtod on a zero-terminated copy.
host::NumberReading by_strtod(const std::string& text) {
  host::NumberReading r;
  bool graphic = false;
  for (unsigned char c : text) graphic = graphic || (c >= 33 && c <= 126);
  if (!graphic) {
    r.blank = true;
    return r;
  }
  const std::string copy = text;
  char* end = nullptr;
  r.value = std::strtod(copy.c_str(), &end);
  r.whole = end == copy.c_str() + copy.size();
  return r;
}

void expect_as_strtod(const std::string& text) {
  SCOPED_TRACE("\"" + text + "\"");
  const host::NumberReading want = by_strtod(text);
  const host::NumberReading got = host::read_number(text);
  ASSERT_EQ(got.blank, want.blank);
  ASSERT_EQ(got.whole, want.whole);
  ASSERT_TRUE(same_bits(got.value, want.value)) << got.value << " against " << want.value;
  double value = -99;
  std::size_t length = 12345;
  if (host::read_plain_decimal(text, value, length)) {
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    ASSERT_TRUE(same_bits(value, expected)) << value << " against " << expected;
    ASSERT_EQ(length, static_cast<std::size_t>(end - text.c_str()));
  } else {
    ASSERT_EQ(value, -99);
    ASSERT_EQ(length, 12345u);
  }
}

TEST(NumberReading, ReadsAsStrtodReads) {
  std::vector<std::string> texts = {
      // plain numbers, and where the plain reading must give way
      "0", "-0", "+0", "-0.000", "7", "42", "123.45", "-7.25", "+.5", ".5", "5.", "-.5", "0.1",
      "0.3", "1.7976931348623157", "499.8", "100000", "100000\n", "12 ", "12\t", "12x", "12a",
      "1.2.3", "1..2", "--1", "+-1", "-", "+", ".", "-.", "1,5", ",5",
      // exponents
      "1e3", "1E3", "1e", "1e+", "1e-2", "-1.5e2x", ".e1", "5e400", "1e-400",
      // digits at the edges of what is exact: 19 and 20 digits, 2^53 and one more,
      // 22 and 23 digits after the point, a sum that wraps
      "1234567890123456789", "12345678901234567890", "9007199254740992", "9007199254740993",
      "-9007199254740993", "0.0000000000000000000001", "0.00000000000000000000001",
      "1.000000000000000000001", "0.1234567890123456789", "99999999999999999999999999",
      std::string(400, '9'), "1" + std::string(310, '0'), "0." + std::string(30, '0') + "1",
      // hexadecimal
      "0x1A", "0X1a", "0x", "-0x10", "0x1p3", "0x1.8p1", "1x",
      // infinities and NaNs, and words that start like them
      "inf", "INF", "-inf", "+Inf", "infinity", "infinit", "nan", "NaN", "-nan", "nan(123)",
      "in", "n", "i", "Inconel", "none", "N/A", "NA", "nanx", "infx",
      // words
      "E-1001", "PSIA", "kg/h", "TITLE", "x", "Z9", "%", "#1", "(1)", "\xe9" "1", "\x80",
      // blanks and controls, before, after and alone
      "", " ", "\t\n", "\v\f\r", " 12", "\t-3.5", "\n.5", " inf", " \x01", "\x01" "5",
      "5\x7f", "\x7f", " E5", " e5",
  };
  texts.push_back(std::string("12\0" "34", 5));
  texts.push_back(std::string("\0" "1", 2));
  texts.push_back(std::string("1.5\0", 4));
  for (const std::string& text : texts) expect_as_strtod(text);

  std::mt19937 random(3);
  const std::string alphabet = "0123456789000999..-+ eExXpPinfaINFA\t\n,";
  for (int i = 0; i < 30000; ++i) {
    std::string text;
    for (std::size_t n = random() % 30; n > 0; --n) text += alphabet[random() % alphabet.size()];
    expect_as_strtod(text);
  }
}

}  // namespace
