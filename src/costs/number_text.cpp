#include "costs/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/number_reading.h"

namespace repgen {

int read_int_as_atoi(std::string_view text) {
  // atoi is strtol cut to int; strtol itself saturates instead of overflowing.
  return static_cast<int>(std::strtol(std::string(text).c_str(), nullptr, 10));
}

double read_number_as_atof(std::string_view text) {
  return std::atof(std::string(text).c_str());
}

std::string format_whole(double number) {
  // to_chars with a precision writes what printf writes for it in the "C"
  // locale, and "%.0f" has no decimal point to take from another locale.
  // The room holds the largest finite double written whole (309 digits).
  // Below 2^53 every whole number is a double: rounded in the current mode
  // as "%.0f" rounds, it is written as an integer, with the sign of what was
  // rounded (a negative number that rounds to zero is written "-0").
  if (std::fabs(number) < 9007199254740992.0) {
    const double whole = std::nearbyint(number);
    char room[24];
    char* to = room;
    if (std::signbit(whole)) *to++ = '-';
    const auto [end, ec] = std::to_chars(to, room + sizeof room,
                                         static_cast<long long>(std::fabs(whole)));
    if (ec == std::errc()) return std::string(room, end);
  }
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
