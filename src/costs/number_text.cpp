#include "costs/number_text.h"

#include <cstdio>
#include <cstdlib>

namespace repgen {

int read_int(const std::string& text) {
  // atoi is strtol cut to int; strtol itself saturates instead of overflowing.
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

double read_number(const std::string& text) { return std::atof(text.c_str()); }

std::string format_whole(double number) {
  int size = std::snprintf(nullptr, 0, "%.0f", number);
  if (size <= 0) return std::string();
  std::string out(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%.0f", number);
  out.resize(static_cast<size_t>(size));
  return out;
}

}  // namespace repgen
