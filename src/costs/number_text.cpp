#include "costs/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace repgen {

int read_int(const std::string& text) {
  // atoi is strtol cut to int; strtol itself saturates instead of overflowing.
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

double read_number(const std::string& text) { return std::atof(text.c_str()); }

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
