// The estimate's sheets as CSV, one text per sheet, written by the same
// model as the workbook file and needing no library: RFC 4180 (fields
// separated by commas, quoted when they hold a comma, a quote or a line
// break; lines end in CR LF), UTF-8, one line per row, the rows a sheet
// leaves empty as empty lines.
//
// A number cell is its number as the shortest text that reads back as the
// same double; a formula is its text ("=SUM(D2:D9)"), which a spreadsheet
// that opens the file calculates. A text cell is its text, except that a
// text a spreadsheet would take for a formula (one that starts with "=",
// "+", "-", "@", a tab or a carriage return) gets an apostrophe before it,
// so that a store's text never runs as one. Styles, filters, frozen rows
// and widths have no place in CSV and are left out.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "workbook/sheet_writer.h"

namespace repgen {

class CsvSheets : public SheetWriter {
public:
  // open(name) gives the stream that the sheet of that name is written
  // to; the caller keeps it open until finish().
  explicit CsvSheets(std::function<std::ostream&(const std::string& name)> open);

  int add_sheet(const std::string& name) override;
  void write_text(int sheet, std::uint32_t row, std::uint16_t col, std::string_view text,
                  const CellStyle& style = {}) override;
  void write_number(int sheet, std::uint32_t row, std::uint16_t col, double number,
                    const CellStyle& style = {}) override;
  void write_formula(int sheet, std::uint32_t row, std::uint16_t col, const std::string& formula,
                     double result, const CellStyle& style = {}) override;
  void freeze_first_row(int) override {}
  void autofilter(int, std::uint32_t, std::uint16_t) override {}
  void set_width(int, std::uint16_t, double) override {}

  // Writes the last row of every sheet.
  void finish();

private:
  struct Sheet {
    std::ostream* out = nullptr;
    std::uint32_t row = 0;           // the row being gathered
    std::vector<std::string> cells;  // its fields, as written
  };
  void put(int sheet, std::uint32_t row, std::uint16_t col, std::string field);
  static void end_row(Sheet& sheet);

  std::function<std::ostream&(const std::string&)> open_;
  std::vector<Sheet> sheets_;
};

// A text as a CSV field: quoted when it must be.
std::string csv_field(std::string_view text);

}  // namespace repgen
