// Numbers in the texts of design data and summary costs, read and written the
// way the standard library's atoi, atof and "%.0f" do it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/number_reading.h"

namespace repgen {

// atoi itself, for the texts that read_int does not settle on its own.
int read_int_as_atoi(std::string_view text);

// Leading white space, an optional sign and decimal digits; reading stops at
// the first other character and text without digits reads as 0. A number
// beyond the range of int wraps the way the C library's atoi gives it, with
// no undefined behaviour. Most texts read are short numbers: up to nine
// digits (with a sign) that end the text or come before a byte other than a
// digit are read here, since nine digits always fit an int.
inline int read_int(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '+' || *at == '-')) ++at;
  const char* const first = at;
  int value = 0;
  for (; at != end && at - first < 9 && static_cast<unsigned char>(*at - '0') < 10; ++at)
    value = value * 10 + (*at - '0');
  if (at == first || (at != end && static_cast<unsigned char>(*at - '0') < 10))
    return read_int_as_atoi(text);
  return negative ? -value : value;
}

// atof: leading white space, then the longest prefix that forms a number;
// 0 when there is none.
// Plain decimal numbers, most of what is read, are read inline; every other
// text goes to read_number_as_atof.
double read_number_as_atof(std::string_view text);
inline double read_number(std::string_view text) {
  double value = 0;
  std::size_t length = 0;
  if (host::read_plain_decimal(text, value, length)) return value;
  return read_number_as_atof(text);
}

// "%.0f": rounded to a whole number, no separators, no decimal point.
std::string format_whole(double number);

}  // namespace repgen
