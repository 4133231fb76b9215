// Numbers in the texts of design data and summary costs, read and written the
// way the standard library's atoi, atof and "%.0f" do it.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

// Leading white space, an optional sign and decimal digits; reading stops at
// the first other character and text without digits reads as 0. A number
// beyond the range of int wraps the way the C library's atoi gives it, with
// no undefined behaviour.
int read_int(std::string_view text);

// atof: leading white space, then the longest prefix that forms a number;
// 0 when there is none.
double read_number(std::string_view text);

// "%.0f": rounded to a whole number, no separators, no decimal point.
std::string format_whole(double number);

}  // namespace repgen
