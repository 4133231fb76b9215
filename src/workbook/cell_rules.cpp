#include "workbook/cell_rules.h"

#include <algorithm>
#include <cmath>

#include "base/utf8.h"
#include "tables/value_rules.h"
#include "workbook/sheet_writer.h"

namespace repgen {

namespace {

// The most digits a number cell keeps exactly as written; a longer number
// stays a text.
constexpr int kExactDigits = 15;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the UTF-8 character at the start of text that XML may hold,
// or 0 when the bytes there are none: valid UTF-8 but for the two
// non-characters U+FFFE and U+FFFF.
std::size_t xml_character(std::string_view text) {
  const std::size_t length = utf8_character(text);
  if (length == 3 && text.substr(0, 2) == "\xEF\xBF" &&
      (static_cast<unsigned char>(text[2]) == 0xBE || static_cast<unsigned char>(text[2]) == 0xBF))
    return 0;
  return length;
}

}  // namespace

std::string cell_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t characters = 0;
  while (!text.empty() && characters < kCellCharacters) {
    std::size_t length = xml_character(text);
    if (length) {
      out.append(text.substr(0, length));
    } else {
      const unsigned char latin1 = static_cast<unsigned char>(text[0]);
      out.push_back(static_cast<char>(0xC0 | (latin1 >> 6)));
      out.push_back(static_cast<char>(0x80 | (latin1 & 0x3F)));
      length = 1;
    }
    text.remove_prefix(length);
    ++characters;
  }
  return out;
}

std::optional<NumberCell> number_cell(std::string_view text) {
  // The written form: blanks, a sign, whole digits (in groups of three
  // after commas, or not grouped at all), a decimal point and decimals.
  // The number rule reads more forms than a number format can show as they
  // are written (an exponent, hexadecimal digits): those stay texts.
  std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t intStart = at;
  std::size_t intDigits = 0, groupDigits = 0, groups = 0;
  for (; at < text.size() && (is_digit(text[at]) || text[at] == ','); ++at) {
    if (text[at] != ',') {
      ++intDigits;
      ++groupDigits;
      continue;
    }
    // A group before a comma: the first of one to three digits, not led by
    // a zero; every later one of three.
    if (groupDigits == 0 || groupDigits > 3 || (groups > 0 && groupDigits != 3) ||
        (groups == 0 && text[intStart] == '0'))
      return std::nullopt;
    ++groups;
    groupDigits = 0;
  }
  if (groups > 0 && groupDigits != 3) return std::nullopt;
  std::size_t decimals = 0;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fracStart = ++at;
    while (at < text.size() && is_digit(text[at])) ++at;
    decimals = at - fracStart;
  }
  if (at != text.size() || intDigits + decimals == 0) return std::nullopt;

  // Figures are often written with thousands separators ("1,184,200"): the
  // number rule stops at a comma, but such a figure is a number all the
  // same, and its format shows the separators as written.
  std::string plain(text);
  if (groups > 0) plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
  NumberCell cell;
  if (TavUtilIsDouble(plain, &cell.number) != 1 || !std::isfinite(cell.number)) return std::nullopt;
  const std::string_view digits = std::string_view(plain).substr(intStart);
  const std::size_t firstSignificant = digits.find_first_of("123456789");
  if (firstSignificant != std::string_view::npos) {
    std::size_t significant = 0;
    for (char c : digits.substr(firstSignificant)) significant += is_digit(c) ? 1 : 0;
    if (significant > static_cast<std::size_t>(kExactDigits)) return std::nullopt;
  }
  // Leading zeros are kept by as many digit places ("0012" shows 0012).
  const bool leadingZero = intDigits > 1 && text[intStart] == '0';
  cell.format = groups > 0 ? "#,##0" : std::string(leadingZero ? intDigits : 1, '0');
  if (decimals) cell.format += "." + std::string(decimals, '0');
  cell.decimals = decimals;
  return cell;
}

std::string money_format(const std::string& currency, const std::string& numberFormat) {
  if (currency.empty()) return numberFormat;
  std::string quoted = "\"";
  for (char c : currency) quoted += c == '"' ? std::string("\"\\\"\"") : std::string(1, c);
  return quoted + "\"" + numberFormat;
}

std::string figure_format(const std::string& format) {
  const std::size_t point = format.find('.');
  return point == std::string::npos ? "#,##0" : "#,##0" + format.substr(point);
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string item_label(std::string_view itemName) {
  constexpr std::size_t kCodeLength = 14;
  const std::string_view code = trimmed(itemName.substr(0, std::min(itemName.size(), kCodeLength)));
  const std::string_view name =
      itemName.size() > kCodeLength ? trimmed(itemName.substr(kCodeLength)) : std::string_view();
  if (code.empty() || name.empty()) return std::string(code.empty() ? name : code);
  return std::string(code) + " " + std::string(name);
}

std::string listed_names(std::string_view value) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    if (start > 0) out += ", ";
    out += trimmed(value.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

}  // namespace repgen
