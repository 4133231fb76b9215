/*
 * Passes cells and sheet settings on to libxlsxwriter and gathers failures in one string, so that
 * callers need to check only the result of close(). Sheets are known outside by their index in
 * sheets_, and a null entry there turns the later calls for that sheet into no-ops. Adding sheets
 * and writing cells come first, and close() comes last, since it ends the life of the library's
 * objects.
 */
#include "xlsx_workbook.h"

#include <xlsxwriter.h>

namespace repgen::cli {

XlsxWorkbook::XlsxWorkbook(const std::string& path) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  workbook_ = workbook_new_opt(path.c_str(), &options);
  if (!workbook_) error_ = "no memory for the workbook";
}

XlsxWorkbook::~XlsxWorkbook() {
  // A workbook abandoned before close() is freed without being written.
  if (workbook_) lxw_workbook_free(workbook_);
}

// Keeps the first failure only, as later ones may merely follow from it.
void XlsxWorkbook::note(int result, const char* what) {
  if (result != LXW_NO_ERROR && error_.empty())
    error_ = std::string(what) + ": " + lxw_strerror(static_cast<lxw_error>(result));
}

int XlsxWorkbook::add_sheet(const std::string& name) {
  lxw_worksheet* sheet = workbook_ ? workbook_add_worksheet(workbook_, name.c_str()) : nullptr;
  if (!sheet && error_.empty()) error_ = "the sheet \"" + name + "\" could not be added";
  // A null is stored too, so numbers stay in step: if the second of three sheets fails, the third
  // is still 2.
  sheets_.push_back(sheet);
  return static_cast<int>(sheets_.size()) - 1;
}

lxw_format* XlsxWorkbook::format_of(const CellStyle& style) {
  // A null format gives the cell the library's default look.
  if (!workbook_ || (!style.bold && style.numberFormat.empty())) return nullptr;
  const auto known = formats_.find(style);
  if (known != formats_.end()) return known->second;
  lxw_format* format = workbook_add_format(workbook_);
  if (format && style.bold) format_set_bold(format);
  if (format && !style.numberFormat.empty())
    format_set_num_format(format, style.numberFormat.c_str());
  // Cells of equal style share one format, which the workbook owns and frees.
  formats_.emplace(style, format);
  return format;
}

void XlsxWorkbook::write_text(int sheet, std::uint32_t row, std::uint16_t col,
                              std::string_view text, const CellStyle& style) {
  if (!sheets_[sheet]) return;
  const std::string zeroEnded(text);
  note(worksheet_write_string(sheets_[sheet], row, col, zeroEnded.c_str(), format_of(style)),
       "a text cell");
}

void XlsxWorkbook::write_number(int sheet, std::uint32_t row, std::uint16_t col, double number,
                                const CellStyle& style) {
  if (!sheets_[sheet]) return;
  note(worksheet_write_number(sheets_[sheet], row, col, number, format_of(style)),
       "a number cell");
}

void XlsxWorkbook::write_formula(int sheet, std::uint32_t row, std::uint16_t col,
                                 const std::string& formula, double result, const CellStyle& style) {
  if (!sheets_[sheet]) return;
  note(worksheet_write_formula_num(sheets_[sheet], row, col, formula.c_str(), format_of(style),
                                   result),
       "a formula cell");
}

void XlsxWorkbook::freeze_first_row(int sheet) {
  if (sheets_[sheet]) worksheet_freeze_panes(sheets_[sheet], 1, 0);
}

void XlsxWorkbook::autofilter(int sheet, std::uint32_t lastRow, std::uint16_t lastCol) {
  // Rows and columns count from 0, inclusive: lastRow 9 and lastCol 3 cover A1:D10.
  if (sheets_[sheet]) note(worksheet_autofilter(sheets_[sheet], 0, 0, lastRow, lastCol), "the filter");
}

void XlsxWorkbook::set_width(int sheet, std::uint16_t col, double width) {
  if (sheets_[sheet]) note(worksheet_set_column(sheets_[sheet], col, col, width, nullptr), "a width");
}

bool XlsxWorkbook::close(std::string& error) {
  if (workbook_) {
    note(workbook_close(workbook_), "writing the file");
    // workbook_close() frees the workbook even when it fails, so the destructor must not free it
    // again.
    workbook_ = nullptr;
  }
  error = error_;
  return error_.empty();
}

}  // namespace repgen::cli
