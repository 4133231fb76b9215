// Whether a text is a number: the one rule behind TavUtilIsDouble and the
// host's convert_todouble; and the plain decimal numbers that are read
// without the C library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/decimal_point.h"

namespace host {

struct NumberReading {
  // The text holds no character other than a blank or a control character
  // (the empty text included); nothing was read.
  bool blank = false;
  // strtod, which skips leading white space, read the text to its end.
  bool whole = false;
  // What strtod read; 0 when it could read nothing.
  double value = 0;
};

// read_number's answer for every text; read_number answers the texts that
// start with a word first.
NumberReading read_number_in_full(std::string_view text);

// Reads text as strtod does, in the locale in force. An inner zero byte ends
// what strtod sees, so such a text is not whole. Most texts asked about are
// words: a text that starts with a letter other than the first of "inf",
// "infinity" or "nan" (in any case) is no number, strtod reads nothing of it
// (no locale writes its decimal point as an ASCII letter), and that is
// answered here without a call.
inline NumberReading read_number(std::string_view text) {
  if (!text.empty()) {
    const unsigned char folded = static_cast<unsigned char>(text[0]) | 0x20;
    if (folded >= 'a' && folded <= 'z' && folded != 'i' && folded != 'n') return NumberReading();
  }
  return read_number_in_full(text);
}

// The number at the very start of text when it is written plainly: an
// optional sign, then decimal digits with at most one decimal point of the
// locale (a point of one byte) among or after them, and neither an exponent
// nor a hexadecimal mark after them. True, with what strtod would give and
// the number of bytes it would read, when the answer is sure to be exact: at
// most 19 digits whose value is at most 2^53, and at most 22 of them after
// the point, so that the digits and the power of ten are exact doubles and
// one division rounds the quotient once, as strtod rounds the decimal number
// itself. False otherwise (blanks first, no digit, more digits, an exponent
// or "x" next, a point of more bytes): then strtod must read it. value and
// length are set only when true.
inline bool read_plain_decimal(std::string_view text, double& value, std::size_t& length) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* at = begin;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  const auto is_digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
  // Digits beyond 19 wrap the sum; such a number is refused below.
  std::uint64_t digits = 0;
  const char* const first = at;
  for (; at != end && is_digit(*at); ++at)
    digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
  std::size_t count = static_cast<std::size_t>(at - first);
  std::size_t fraction = 0;
  // The locale's point is asked for only when a byte that may be it follows
  // the digits: no locale writes it as a letter, a digit or a blank.
  const auto may_be_point = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u > ' ' && u != 0x7f && !((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
  };
  if (at != end && may_be_point(*at)) {
    const char* const point = repgen::locale_decimal_point_text();
    if (point[0] == '\0') return false;
    if (*at == point[0]) {
      if (point[1] != '\0') return false;
      const char* const afterPoint = ++at;
      for (; at != end && is_digit(*at); ++at)
        digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
      fraction = static_cast<std::size_t>(at - afterPoint);
      count += fraction;
    }
  }
  if (at != end && (*at == 'e' || *at == 'E' || *at == 'x' || *at == 'X')) return false;
  if (count == 0 || count > 19 || digits > (std::uint64_t{1} << 53) || fraction > 22) return false;
  const double quotient = static_cast<double>(digits) / kPowers[fraction];
  value = negative ? -quotient : quotient;
  length = static_cast<std::size_t>(at - begin);
  return true;
}

}  // namespace host
