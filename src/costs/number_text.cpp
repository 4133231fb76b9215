#include "costs/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/decimal_point.h"

namespace repgen {

namespace {

// The start of a text that is an optional sign and decimal digits, with at
// most one decimal point among them when a point is allowed: the digits
// (leading zeros left out), how many of them follow the point, and the
// character that ended them (0 at the end of the text). Reading stops at
// the first other character. False when the text starts otherwise or holds
// no digit there, or the digits are too many to count; the C library then
// reads the text.
struct PlainNumber {
  bool negative = false;
  std::uint64_t digits = 0;
  int significant = 0;  // digits counted, leading zeros left out
  int fraction = 0;     // digits after the point
  char end = 0;
};

bool read_plain(std::string_view text, bool pointAllowed, PlainNumber& n) {
  char point = 0;
  if (pointAllowed) {
    // A point of more than one byte is left to the C library.
    const char* pointText = locale_decimal_point_text();
    if (pointText[0] == '\0' || pointText[1] != '\0') return false;
    point = pointText[0];
  }
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) n.negative = text[at++] == '-';
  bool seenDigit = false, seenPoint = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (point != 0 && c == point && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') {
      n.end = c;
      break;
    }
    seenDigit = true;
    if (n.significant > 0 || c != '0') {
      if (++n.significant > 19) return false;
      n.digits = n.digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (seenPoint) ++n.fraction;
  }
  return seenDigit;
}

}  // namespace

int read_int(const std::string& text) {
  // Nine digits always fit an int; what follows them ends the number.
  PlainNumber n;
  if (read_plain(text, false, n) && n.significant <= 9) {
    const int value = static_cast<int>(n.digits);
    return n.negative ? -value : value;
  }
  // atoi is strtol cut to int; strtol itself saturates instead of overflowing.
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

double read_number(const std::string& text) {
  // Up to 15 digits are exact in a double, and so are the powers of ten up
  // to 1e22: one division then rounds the exact quotient once, as strtod
  // rounds the decimal number itself. An exponent or a hexadecimal number
  // goes on past the digits, and is left to atof.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  PlainNumber n;
  if (read_plain(text, true, n) && n.significant <= 15 && n.fraction <= 22 && n.end != 'e' &&
      n.end != 'E' && n.end != 'x' && n.end != 'X') {
    const double value = static_cast<double>(n.digits) / kPowers[n.fraction];
    return n.negative ? -value : value;
  }
  return std::atof(text.c_str());
}

std::string format_whole(double number) {
  // to_chars with a precision writes what printf writes for it in the "C"
  // locale, and "%.0f" has no decimal point to take from another locale.
  // The room holds the largest finite double written whole (309 digits).
  if (std::isfinite(number)) {
    char room[400];
    const auto [end, ec] =
        std::to_chars(room, room + sizeof room, number, std::chars_format::fixed, 0);
    if (ec == std::errc()) return std::string(room, end);
  }
  // Infinities and NaNs, spelled the way printf spells them.
  int size = std::snprintf(nullptr, 0, "%.0f", number);
  if (size <= 0) return std::string();
  std::string out(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%.0f", number);
  out.resize(static_cast<size_t>(size));
  return out;
}

}  // namespace repgen
