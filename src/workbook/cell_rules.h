// How the report's texts become cells: the report's own number rule, the
// money formats, and texts as a cell holds them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace repgen {

// How a text goes into a cell, by the report's own number rule: a number
// written as plain decimals (a sign, digits, a decimal point), its whole
// digits grouped by commas or not, is a number cell whose format keeps its
// written decimals, separators and leading zeros; every other text is a
// text cell.
struct NumberCell {
  double number = 0;
  std::string format;     // "0", "0.00", "000", "#,##0" ...
  std::size_t decimals = 0;  // the decimals written ("12.50": 2), as format keeps them
};
std::optional<NumberCell> number_cell(std::string_view text);

// The text as a cell can hold it: valid UTF-8 (a byte that is not part of a
// UTF-8 character is taken as the Latin-1 character of that code) of at most
// kCellCharacters characters.
std::string cell_text(std::string_view text);

// A money format: the currency symbol, quoted, before the number format.
std::string money_format(const std::string& currency, const std::string& numberFormat);

// The format of an estimate's figures, money and man-hours alike: whole
// digits grouped by thousands, and as many decimals as format (a
// NumberCell's) writes.
std::string figure_format(const std::string& format);

// A name as a cell shows it: without the blanks that pad it in the store,
// before, after, and between an item's code and the rest of its name (an
// item name keeps its code in its first 14 characters, padded with blanks).
std::string_view trimmed(std::string_view text);
std::string item_label(std::string_view itemName);

// Names listed in one value, joined by "," (the streams of a connection),
// joined by ", " as a reader writes a list.
std::string listed_names(std::string_view value);

}  // namespace repgen
