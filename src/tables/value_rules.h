// The value rules: whether an attribute is shown, how its value text splits
// into value and unit, how its name is normalised and wrapped, whether a text
// is a number, and which names mark messages. The host gets the first three
// through the C interface.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/short_bytes.h"

namespace repgen {

// Splits value into value and unit (unit cut to its first 254 characters);
// 0 when the attribute is not shown.
int TavUtilTrimValue(std::string_view name, std::string& value, std::string& unit);

// TavUtilTrimValue in two steps, for callers that keep what a name decides:
// what the name alone decides, and then the value's part.
enum class ValueShape {
  kHidden,  // "object name": never shown
  kWhole,   // a message other than a note: the value keeps all its lines
  kStream,  // a stream connection: line feeds become commas
  kLines,   // any other: a second line is the unit, a third hides the value
};
ValueShape value_shape_of(std::string_view name);
// TavUtilTrimValue for a name of that shape.
int trim_value_as(ValueShape shape, std::string& value, std::string& unit);
// What trim_value_as makes of a value, told as parts of the value itself
// for callers that hold it as a view and need no copy: whether it is shown,
// the value left (its first line, or all of it) and the unit.
struct TrimmedView {
  int shown = 0;
  std::string_view value;
  std::string_view unit;
};
// trim_view_as (below) of a value of shape kLines or kStream whose first
// line feed stands at feed.
std::optional<TrimmedView> trimmed_lines(ValueShape shape, std::string_view value,
                                         std::size_t feed);
// Blanks at both ends removed, letters lower case but the first, which is
// upper case; then broken into pieces of width characters joined by "\n  ".
// A width below 1 normalises without wrapping. Returns 1.
int TavUtilTrimSlot(std::string& name, int width);
// 1 when the whole text is a number (strtod's forms, after leading white
// space); *number is set whenever strtod ran.
int TavUtilIsDouble(std::string_view text, double* number);

// 1 when the value holds a comma, else whether the store has an object of
// that name.
int value_is_link_target(std::string_view storeName, std::string_view value);
// Removes the spaces and tabs at the end of the text.
void trim_trailing_blanks(std::string& text);
// The text without the spaces and tabs at its end.
inline std::string_view without_trailing_blanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  return text.substr(0, n);
}

// 1 when the name holds the keyword, ignoring letter case.
int slot_is_warning(std::string_view name);      // "WARNING"
int slot_is_error(std::string_view name);        // "ERROR"
int slot_is_note(std::string_view name);         // "NOTE"
int slot_is_sizing_note(std::string_view name);  // "SIZING NOTE(S)"
int slot_is_sizing_calc(std::string_view name);  // "SIZING CALCULATION(S)"

// What trim_value_as makes of value, as parts of it. Empty for the one trim
// that changes characters: a stream connection's value with line feeds,
// which trim_value_as turns into commas. A hidden name gives shown 0 and the
// value as it stands. Most values are of one line, which every shape but the
// hidden one shows whole: that is told inline, the rest by trimmed_lines.
inline std::optional<TrimmedView> trim_view_as(ValueShape shape, std::string_view value) {
  if (shape == ValueShape::kHidden) return TrimmedView{0, value, {}};
  const std::size_t feed =
      shape == ValueShape::kWhole ? std::string_view::npos : host::find_byte(value, '\n');
  if (feed == std::string_view::npos) return TrimmedView{1, value, {}};
  return trimmed_lines(shape, value, feed);
}

// ASCII case-insensitive helpers shared by the rules.
bool contains_ignore_case(std::string_view text, std::string_view keyword);

}  // namespace repgen
