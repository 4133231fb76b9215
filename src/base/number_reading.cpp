#include "base/number_reading.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "base/decimal_point.h"

namespace host {

namespace {

// A character that is not white space or a control character.
bool is_graphic(unsigned char c) { return c >= 33 && c <= 126; }

}  // namespace

NumberReading read_number(std::string_view text) {
  NumberReading r;
  bool graphic = false;
  for (char c : text)
    if (is_graphic(static_cast<unsigned char>(c))) {
      graphic = true;
      break;
    }
  if (!graphic) {
    r.blank = true;
    return r;
  }
  // strtod skips white space and then needs a digit, a sign, the decimal
  // point, or the first letter of "inf", "infinity" or "nan"; from any other
  // start it reads nothing and gives 0, so the answer is known without it.
  std::size_t first = 0;
  while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  if (first < text.size()) {
    const char c = text[first];
    const bool mayStart = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ||
                          c == 'i' || c == 'I' || c == 'n' || c == 'N' ||
                          c == repgen::locale_decimal_point();
    if (!mayStart) return r;
  }
  // strtod reads a zero-terminated text.
  const std::string copy(text);
  char* end = nullptr;
  r.value = std::strtod(copy.c_str(), &end);
  r.whole = end == copy.c_str() + copy.size();
  return r;
}

}  // namespace host
