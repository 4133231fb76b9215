// Where the estimate's sheets go: the calls a workbook file (or any other
// form of sheets) implements. Each sheet is written row by row, top to
// bottom; a row once left is not written again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace repgen {

// The most characters a text cell holds.
inline constexpr std::size_t kCellCharacters = 32767;

// A cell's look: bold or not, and a number format ("" for none).
struct CellStyle {
  bool bold = false;
  std::string numberFormat;
  bool operator<(const CellStyle& other) const {
    return bold != other.bold ? !bold : numberFormat < other.numberFormat;
  }
};

// What a workbook says of itself: its title and the program that wrote it,
// and when it was made (the only time it holds, so that two workbooks of the
// same estimate made at the same instant are the same bytes).
struct WorkbookProperties {
  std::string title;
  std::string subject;
  std::string application;  // "repgen <version>"
  std::time_t created = 0;
};

class SheetWriter {
public:
  virtual ~SheetWriter() = default;

  // A new sheet at the end; its number for the calls below.
  virtual int add_sheet(const std::string& name) = 0;

  // Cells. A text is always a text cell, never a formula, whatever it starts
  // with; it is valid UTF-8 of at most kCellCharacters characters.
  virtual void write_text(int sheet, std::uint32_t row, std::uint16_t col, std::string_view text,
                          const CellStyle& style = {}) = 0;
  virtual void write_number(int sheet, std::uint32_t row, std::uint16_t col, double number,
                            const CellStyle& style = {}) = 0;
  // A formula with the result it gives now, for readers that do not
  // calculate.
  virtual void write_formula(int sheet, std::uint32_t row, std::uint16_t col,
                             const std::string& formula, double result,
                             const CellStyle& style = {}) = 0;

  // Keeps the first row in view when the sheet scrolls.
  virtual void freeze_first_row(int sheet) = 0;
  // A filter and sort button on each column of the first row, for the rows
  // up to lastRow; set when lastRow is the last row written so far.
  virtual void autofilter(int sheet, std::uint32_t lastRow, std::uint16_t lastCol) = 0;
  // A column's width in characters of the default font.
  virtual void set_width(int sheet, std::uint16_t col, double width) = 0;

  // How a sheet prints: across the page (landscape) or down it, scaled to
  // one page wide, its first row repeated at the top of every page, and a
  // footer with the sheet's name and the page number. Sheets without pages
  // ignore it.
  virtual void page_setup(int /*sheet*/, bool /*landscape*/) {}
  // The workbook's own properties; sheets without a file of their own
  // ignore them.
  virtual void set_properties(const WorkbookProperties& /*properties*/) {}
};

}  // namespace repgen
