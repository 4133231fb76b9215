#include "costs/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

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

}  // namespace
