// One kind of rows of the estimate over as many sheets as it needs: each
// sheet gets the header row (bold, kept in view and repeated on every
// printed page), a filter over its rows, column widths that fit its texts
// and its page setup. A sheet that outgrows its rows goes
// on in another of the same name followed by " (2)", " (3)" ...
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "workbook/cell_rules.h"
#include "workbook/sheet_writer.h"

namespace repgen {

// Column widths: the widest text plus a margin, within bounds.
inline constexpr double kMinWidth = 6, kMaxWidth = 60, kWidthMargin = 2;

class RowSheets {
public:
  // Adds the first sheet; its rows begin with begin(). A wide sheet prints
  // across the page.
  RowSheets(SheetWriter& book, std::string name, std::uint32_t sheetRows, bool wide = false)
      : book_(book), name_(std::move(name)), sheetRows_(sheetRows), wide_(wide) {
    add_sheet();
  }

  // The header row, written first on every sheet.
  void begin(std::vector<std::string> headers) {
    headers_ = std::move(headers);
    write_header();
  }

  // Starts the next row; a full sheet goes on in the next.
  void next_row() {
    if (row_ + 1 >= sheetRows_) {
      finish();
      add_sheet();
      write_header();
    }
    ++row_;
  }
  std::uint32_t row() const { return row_; }

  void text(std::uint16_t col, std::string_view text) {
    const std::string shown = cell_text(text);
    if (shown.empty()) return;
    book_.write_text(sheet_, row_, col, shown);
    fit(col, utf8_characters(shown));
  }
  // A number cell when the text is a number, else a text cell; money with
  // the currency before it.
  void value(std::uint16_t col, std::string_view text, const std::string& currency = "") {
    if (const std::optional<NumberCell> n = number_cell(text)) {
      book_.write_number(sheet_, row_, col, n->number, {false, money_format(currency, n->format)});
      fit(col, utf8_characters(currency) + text.size());
      return;
    }
    this->text(col, text);
  }
  // A figure of the estimate, money or man-hours, given with what
  // number_cell read of its text: a number cell with thousands separators
  // and its written decimals, the currency before money; a text that is no
  // number stays a text.
  void figure(std::uint16_t col, std::string_view text, const std::optional<NumberCell>& n,
              const std::string& currency) {
    if (n) {
      book_.write_number(sheet_, row_, col, n->number,
                         {false, money_format(currency, figure_format(n->format))});
      fit(col, utf8_characters(currency) + text.size() + text.size() / 3);
      return;
    }
    this->text(col, text);
  }
  void formula(std::uint16_t col, const std::string& formula, double result,
               const std::string& format, std::size_t shownLength, bool bold = true) {
    book_.write_formula(sheet_, row_, col, formula, result, {bold, format});
    fit(col, shownLength);
  }
  void label(std::uint16_t col, std::string_view text) {
    book_.write_text(sheet_, row_, col, text, {true, ""});
    fit(col, text.size());
  }

  // The filter over the rows written so far, and the widths.
  void finish() {
    filter();
    fit_widths();
  }
  void filter() {
    book_.autofilter(sheet_, row_, static_cast<std::uint16_t>(headers_.size() - 1));
  }
  void fit_widths() {
    for (std::size_t col = 0; col < widths_.size(); ++col)
      book_.set_width(sheet_, static_cast<std::uint16_t>(col),
                      std::clamp(static_cast<double>(widths_[col]) + kWidthMargin, kMinWidth,
                                 kMaxWidth));
  }

private:
  void add_sheet() {
    ++sheets_;
    sheet_ = book_.add_sheet(sheets_ == 1 ? name_
                                          : name_ + " (" + std::to_string(sheets_) + ")");
    book_.page_setup(sheet_, wide_);
  }
  void write_header() {
    row_ = 0;
    widths_.assign(headers_.size(), 0);
    for (std::size_t col = 0; col < headers_.size(); ++col)
      label(static_cast<std::uint16_t>(col), headers_[col]);
    book_.freeze_first_row(sheet_);
  }
  void fit(std::uint16_t col, std::size_t characters) {
    widths_[col] = std::max(widths_[col], characters);
  }

  SheetWriter& book_;
  std::string name_;
  std::vector<std::string> headers_;
  std::uint32_t sheetRows_;
  bool wide_;
  int sheet_ = -1;
  int sheets_ = 0;
  std::uint32_t row_ = 0;
  std::vector<std::size_t> widths_;
};

}  // namespace repgen
