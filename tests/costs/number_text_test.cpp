#include "costs/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string printf_whole(double number) {
  char room[512];
  std::snprintf(room, sizeof room, "%.0f", number);
  return room;
}

// Subtotals are written exactly as "%.0f" writes them: halves go to the even
// neighbour, negative zero keeps its sign, and very large sums keep every
// digit of the double.
TEST(NumberText, WholeNumbersAreWrittenAsPrintfWritesThem) {
  const double cases[] = {0.0,    -0.0,   0.4,     0.5,      1.5,     2.5,     -2.5,
                          -0.4,   1e15,   1e22,    1e300,    DBL_MAX, -DBL_MAX, DBL_MIN,
                          4.5e15 + 0.5,   9007199254740993.0, 123456789.49999999,
                          -0.5,   0.49999999999999994, 4503599627370495.5, -4503599627370495.5,
                          9007199254740991.0, 9007199254740992.0, -9007199254740992.0,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::quiet_NaN()};
  for (double number : cases) EXPECT_EQ(repgen::format_whole(number), printf_whole(number)) << number;

  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = random();
    double number = 0;
    std::memcpy(&number, &bits, sizeof number);
    if (i % 2) number = std::ldexp(static_cast<double>(random() % 2000000) - 1e6, -(i % 8));
    ASSERT_EQ(repgen::format_whole(number), printf_whole(number)) << number;
  }
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Numbers are read exactly as atof and atoi read them, whatever the text:
// signs, points, leading zeros, digits beyond what a double or an int holds,
// exponents, blanks and other bytes before, inside or after the digits.
TEST(NumberText, NumbersAreReadAsTheCLibraryReadsThem) {
  std::vector<std::string> texts = {"",     "0",    "-0",    "+0",    ".",      "-",
                                    ".5",   "5.",   "-.5",   "0.1",   "0.05",   "123.45",
                                    "1e3",  " 12",  "12 ",   "1.2.3", "--1",    "+-1",
                                    "0x1A", "inf",  "nan",   "1,5",   "999999999", "1000000000",
                                    "2147483647", "2147483648", "-2147483649", "99999999999999999999",
                                    "123456789012345", "1234567890123456", "0.0000000000000000000001",
                                    "0.00000000000000000000001", "000000000000000000001.5", "12\n", "1.5\r\n", "0x1p3", "1e", "1.5e2x",
                                    "12inf", "1.5.5", "-x", "+123456789", "-999999999",
                                    "1234567890", "-1234567890", "0000000001", "123456789\n",
                                    "100000\r\n", "9007199254740993", "0.3e", "5.e1"};
  texts.push_back(std::string("12\0" "34", 5));
  std::mt19937 random(11);
  const std::string alphabet = "0123456789000999..-+ eExXpinf\n\r,";
  for (int i = 0; i < 30000; ++i) {
    std::string text;
    for (std::size_t n = random() % 26; n > 0; --n) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE("\"" + text + "\"");
    ASSERT_TRUE(same_bits(repgen::read_number(text), std::atof(text.c_str())));
    ASSERT_EQ(repgen::read_int(text), static_cast<int>(std::strtol(text.c_str(), nullptr, 10)));
  }
}

}  // namespace
