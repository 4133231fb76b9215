#include "base/number_reading.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "base/ascii_fold.h"
#include "base/decimal_point.h"

namespace host {

namespace {

// A character that is not white space or a control character.
bool is_graphic(unsigned char c) { return c >= 33 && c <= 126; }

bool is_letter(unsigned char c) { return fold_char(c) >= 'a' && fold_char(c) <= 'z'; }

// Whether text, from its letter at first, may be read by strtod as "inf",
// "infinity" or "nan" (any letter case): the only numbers that start with a
// letter. No locale writes its decimal point as an ASCII letter.
bool may_name_infinity_or_nan(std::string_view text, std::size_t first) {
  const auto folded = [&](std::size_t at) {
    return at < text.size() ? fold_char(static_cast<unsigned char>(text[at])) : '\0';
  };
  const unsigned char c = folded(first);
  if (c == 'i') return folded(first + 1) == 'n' && folded(first + 2) == 'f';
  if (c == 'n') return folded(first + 1) == 'a' && folded(first + 2) == 'n';
  return false;
}

}  // namespace

NumberReading read_number_in_full(std::string_view text) {
  NumberReading r;
  // Most numbers are written plainly from the first byte (not a blank, so
  // the text is not blank either).
  std::size_t length = 0;
  if (read_plain_decimal(text, r.value, length)) {
    r.whole = length == text.size();
    return r;
  }
  // Most other texts are words: strtod reads nothing from them.
  if (!text.empty() && is_letter(static_cast<unsigned char>(text[0]))) {
    if (!may_name_infinity_or_nan(text, 0)) return r;
  } else {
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
    // point, or the first letter of "inf", "infinity" or "nan"; from any
    // other start it reads nothing and gives 0, so the answer is known
    // without it.
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    if (first < text.size()) {
      const char c = text[first];
      const bool mayStart = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ||
                            c == repgen::locale_decimal_point() ||
                            (is_letter(static_cast<unsigned char>(c)) &&
                             may_name_infinity_or_nan(text, first));
      if (!mayStart) return r;
    }
  }
  // strtod reads a zero-terminated text.
  const std::string copy(text);
  char* end = nullptr;
  r.value = std::strtod(copy.c_str(), &end);
  r.whole = end == copy.c_str() + copy.size();
  return r;
}

}  // namespace host
