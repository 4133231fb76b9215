/*
 * Formats each cell as a CSV field and passes it to put(), which holds one row per sheet and
 * streams it out when a write for a later row arrives. Writes to a sheet must therefore come in
 * row order, though columns may come in any order. Only finish() sends out the row still held.
 */
#include "workbook/csv_sheets.h"

#include <charconv>
#include <utility>

namespace repgen {

namespace {

// Whether a spreadsheet opening the file would take the text for a formula.
bool reads_as_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

CsvSheets::CsvSheets(std::function<std::ostream&(const std::string& name)> open)
    : open_(std::move(open)) {}

int CsvSheets::add_sheet(const std::string& name) {
  Sheet& sheet = sheets_.emplace_back();
  sheet.out = &open_(name);
  return static_cast<int>(sheets_.size()) - 1;
}

void CsvSheets::write_text(int sheet, std::uint32_t row, std::uint16_t col, std::string_view text,
                           const CellStyle&) {
  // The apostrophe goes in before quoting, so that it lands inside the quotes: =A1,B1 becomes
  // "'=A1,B1".
  put(sheet, row, col, csv_field(reads_as_formula(text) ? "'" + std::string(text) : std::string(text)));
}

void CsvSheets::write_number(int sheet, std::uint32_t row, std::uint16_t col, double number,
                             const CellStyle&) {
  char text[32];
  // to_chars adds no terminator, so its end pointer bounds the text; it also ignores the locale,
  // so no decimal comma can split the field.
  const auto end = std::to_chars(text, text + sizeof text, number).ptr;
  put(sheet, row, col, std::string(text, end));
}

void CsvSheets::write_formula(int sheet, std::uint32_t row, std::uint16_t col,
                              const std::string& formula, double, const CellStyle&) {
  put(sheet, row, col, csv_field(formula));
}

void CsvSheets::put(int sheet, std::uint32_t row, std::uint16_t col, std::string field) {
  Sheet& s = sheets_[static_cast<std::size_t>(sheet)];
  // Rows come top to bottom: the rows between are empty lines.
  while (s.row < row) {
    // With row 1 held and a write for row 4, this ends rows 1, 2 and 3; the last two find the
    // cells already cleared.
    end_row(s);
    ++s.row;
  }
  // Skipped columns become empty fields; a second write to a cell replaces the first.
  if (s.cells.size() <= col) s.cells.resize(col + 1u);
  s.cells[col] = std::move(field);
}

void CsvSheets::end_row(Sheet& sheet) {
  for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
    if (i) *sheet.out << ',';
    *sheet.out << sheet.cells[i];
  }
  *sheet.out << "\r\n";
  sheet.cells.clear();
}

void CsvSheets::finish() {
  // A sheet that got no cells still gets one line end.
  for (Sheet& sheet : sheets_) end_row(sheet);
}

}  // namespace repgen
