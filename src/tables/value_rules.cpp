#include "tables/value_rules.h"

#include "base/ascii_fold.h"
#include "base/number_reading.h"
#include "base/short_bytes.h"
#include "host/store_reads.h"
#include "host/text_utils.h"

namespace repgen {

namespace {

char lower(char c) { return static_cast<char>(host::fold_char(static_cast<unsigned char>(c))); }

}  // namespace

bool contains_ignore_case(std::string_view text, std::string_view keyword) {
  const size_t m = keyword.size();
  if (m == 0) return true;
  if (m > text.size()) return false;
  // Every attribute name is tested for several keywords: a place is looked
  // at closer only when its first and last characters fit.
  const char first = lower(keyword[0]);
  const char last = lower(keyword[m - 1]);
  const char* t = text.data();
  // The first letter in both cases: a place is a candidate only when its
  // character is one of the two.
  const char firstUpper = static_cast<char>(host::upper_char(static_cast<unsigned char>(first)));
  for (size_t i = 0, end = text.size() - m; i <= end; ++i) {
    if (t[i] != first && t[i] != firstUpper) continue;
    if (lower(t[i + m - 1]) != last) continue;
    size_t j = 1;
    while (j + 1 < m && lower(t[i + j]) == lower(keyword[j])) ++j;
    if (j + 1 >= m) return true;
  }
  return false;
}

// Each name test looks for a keyword written in capitals, ignoring the
// letter case of the name.
int slot_is_warning(std::string_view name) { return contains_ignore_case(name, "WARNING"); }
int slot_is_error(std::string_view name) { return contains_ignore_case(name, "ERROR"); }
int slot_is_note(std::string_view name) { return contains_ignore_case(name, "NOTE"); }
// Both sizing keywords hold a "(", which a search of one byte finds or rules
// out at once.
int slot_is_sizing_note(std::string_view name) {
  return name.find('(') != std::string_view::npos &&
         contains_ignore_case(name, "SIZING NOTE(S)");
}
int slot_is_sizing_calc(std::string_view name) {
  return name.find('(') != std::string_view::npos &&
         contains_ignore_case(name, "SIZING CALCULATION(S)");
}

int TavUtilTrimValue(std::string_view name, std::string& value, std::string& unit) {
  return trim_value_as(value_shape_of(name), value, unit);
}

ValueShape value_shape_of(std::string_view name) {
  if (host::fold_equal(name, "object name")) return ValueShape::kHidden;
  // Messages keep all their lines; a note is split like any other value.
  if (slot_is_warning(name) || slot_is_error(name) || slot_is_sizing_note(name) ||
      slot_is_sizing_calc(name))
    return ValueShape::kWhole;
  if (host::is_stream_attribute(name)) return ValueShape::kStream;
  return ValueShape::kLines;
}

std::optional<TrimmedView> trimmed_lines(ValueShape shape, std::string_view value,
                                         std::size_t feed) {
  if (shape == ValueShape::kStream) return std::nullopt;
  // A value of three or more lines is hidden; that is decided on the whole
  // rest of the value, before the unit is cut, so that a long second line
  // cannot hide the third.
  const bool moreLines = host::find_byte(value, '\n', feed + 1) != std::string_view::npos;
  const std::string_view unit = value.substr(feed + 1, 254);
  int shown = 1;
  if (moreLines || (!unit.empty() && TavUtilIsDouble(unit, nullptr) == 1))
    shown = 0;  // a third line, or a second line that is a number
  return TrimmedView{shown, value.substr(0, feed), unit};
}

int trim_value_as(ValueShape shape, std::string& value, std::string& unit) {
  if (shape == ValueShape::kHidden) return 0;
  if (shape == ValueShape::kWhole) return 1;
  const std::optional<TrimmedView> trimmed = trim_view_as(shape, value);
  if (!trimmed) {
    unit.clear();
    for (char& c : value)
      if (c == '\n') c = ',';
    return 1;
  }
  // The value left is always the start of the value.
  unit.assign(trimmed->unit);
  value.resize(trimmed->value.size());
  return trimmed->shown;
}

int TavUtilTrimSlot(std::string& name, int width) {
  host::str_del_blanks(name);
  host::fold_lower(name);
  if (!name.empty())
    name[0] = static_cast<char>(host::upper_char(static_cast<unsigned char>(name[0])));
  if (width < 1) return 1;
  const size_t w = static_cast<size_t>(width);
  if (name.size() <= w) return 1;
  std::string wrapped;
  wrapped.reserve(name.size() + 3 * (name.size() / w));
  size_t pos = 0;
  while (name.size() - pos > w) {
    wrapped.append(name, pos, w);
    wrapped += "\n  ";
    pos += w;
  }
  wrapped.append(name, pos, std::string::npos);
  name.swap(wrapped);
  return 1;
}

int TavUtilIsDouble(std::string_view text, double* number) {
  const host::NumberReading r = host::read_number(text);
  if (r.blank) return 0;
  if (number) *number = r.value;
  return r.whole ? 1 : 0;
}

int value_is_link_target(std::string_view storeName, std::string_view value) {
  if (value.find(',') != std::string_view::npos) return 1;
  return host::has_object(storeName, value) ? 1 : 0;
}

void trim_trailing_blanks(std::string& text) { text.resize(without_trailing_blanks(text).size()); }

}  // namespace repgen
