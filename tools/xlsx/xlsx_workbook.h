// An .xlsx workbook written with libxlsxwriter; the one place that knows the
// library. Each sheet is written row by row, top to bottom, so that a large
// workbook needs little memory: a row once left is on disk and cannot be
// written again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "workbook/sheet_writer.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace repgen::xlsx {

class XlsxWorkbook : public SheetWriter {
public:
  // Starts the workbook that close() writes to path; its parts wait in
  // scratch files of the system until then.
  explicit XlsxWorkbook(const std::string& path);
  // Frees the workbook; one not closed is not written.
  ~XlsxWorkbook();
  XlsxWorkbook(const XlsxWorkbook&) = delete;
  XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

  // A new sheet at the end; its number for the calls below.
  int add_sheet(const std::string& name) override;

  // Cells. A text is always a text cell, never a formula, whatever it starts
  // with, and reads back as it is given, "_xHHHH_" runs included; it must be
  // valid UTF-8 of at most kCellCharacters characters. Each such run takes
  // six characters more in the file, and a text that they make longer than
  // a cell holds loses its end.
  void write_text(int sheet, std::uint32_t row, std::uint16_t col, std::string_view text,
                  const CellStyle& style = {}) override;
  void write_number(int sheet, std::uint32_t row, std::uint16_t col, double number,
                    const CellStyle& style = {}) override;
  // A formula with the result it gives now, for readers that do not
  // calculate.
  void write_formula(int sheet, std::uint32_t row, std::uint16_t col, const std::string& formula,
                     double result, const CellStyle& style = {}) override;

  // Keeps the first row in view when the sheet scrolls.
  void freeze_first_row(int sheet) override;
  // A filter and sort button on each column of the first row, for the rows
  // up to lastRow; to be set when lastRow is the last row written so far.
  void autofilter(int sheet, std::uint32_t lastRow, std::uint16_t lastCol) override;
  // A column's width in characters of the default font.
  void set_width(int sheet, std::uint16_t col, double width) override;
  // Landscape or portrait, one page wide, the first row on every page, and
  // a footer with the sheet's name and "Page N of M".
  void page_setup(int sheet, bool landscape) override;
  // The title, subject and comments (the program), and the creation time,
  // which is the only time the file holds.
  void set_properties(const WorkbookProperties& properties) override;

  // Writes the file; failed, with the reason, when any step failed.
  Status close();

private:
  lxw_format* format_of(const CellStyle& style);
  void note(int result, const char* what);

  lxw_workbook* workbook_;
  std::vector<lxw_worksheet*> sheets_;
  std::map<CellStyle, lxw_format*> formats_;
  // The texts the library's properties point at, until the file is written.
  WorkbookProperties properties_;
  std::string error_;  // the first failure
};

}  // namespace repgen::xlsx
