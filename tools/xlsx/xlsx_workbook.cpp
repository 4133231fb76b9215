#include "xlsx/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "base/utf8.h"

namespace repgen::xlsx {

namespace {

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether "_xHHHH_" starts at text[at].
bool starts_code(std::string_view text, std::size_t at) {
  if (text.size() - at < 7 || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
    return false;
  for (std::size_t i = at + 2; i < at + 6; ++i)
    if (!is_hex(text[i])) return false;
  return true;
}

// A text as the file holds it. A reader takes "_xHHHH_" in a text for the
// character of code HHHH (how the file holds control characters, which the
// library writes so), but the library writes such a run of the text's own as
// it is: then the text would read back otherwise ("_x0041_" as "A"). So the
// underscore that starts one is written as "_x005F_", the code of an
// underscore. The library counts the characters it is given against what a
// cell holds: a text that this makes longer loses its end.
std::string written_text(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    // The bytes of the UTF-8 character at at (the text is valid UTF-8).
    const std::size_t length = std::max<std::size_t>(utf8_character(text.substr(at)), 1);
    const bool code = starts_code(text, at);
    const std::size_t added = code ? 7 : 1;
    if (characters + added > kCellCharacters) break;
    if (code)
      out += "_x005F_";
    else
      out.append(text.substr(at, length));
    characters += added;
    at += length;
  }
  return out;
}

}  // namespace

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

void XlsxWorkbook::note(int result, const char* what) {
  if (result != LXW_NO_ERROR && error_.empty())
    error_ = std::string(what) + ": " + lxw_strerror(static_cast<lxw_error>(result));
}

int XlsxWorkbook::add_sheet(const std::string& name) {
  lxw_worksheet* sheet = workbook_ ? workbook_add_worksheet(workbook_, name.c_str()) : nullptr;
  if (!sheet && error_.empty()) error_ = "the sheet \"" + name + "\" could not be added";
  sheets_.push_back(sheet);
  return static_cast<int>(sheets_.size()) - 1;
}

lxw_format* XlsxWorkbook::format_of(const CellStyle& style) {
  if (!workbook_ || (!style.bold && style.numberFormat.empty())) return nullptr;
  const auto known = formats_.find(style);
  if (known != formats_.end()) return known->second;
  lxw_format* format = workbook_add_format(workbook_);
  if (format && style.bold) format_set_bold(format);
  if (format && !style.numberFormat.empty())
    format_set_num_format(format, style.numberFormat.c_str());
  formats_.emplace(style, format);
  return format;
}

void XlsxWorkbook::write_text(int sheet, std::uint32_t row, std::uint16_t col,
                              std::string_view text, const CellStyle& style) {
  if (!sheets_[sheet]) return;
  const std::string written = written_text(text);
  note(worksheet_write_string(sheets_[sheet], row, col, written.c_str(), format_of(style)),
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
  if (sheets_[sheet]) note(worksheet_autofilter(sheets_[sheet], 0, 0, lastRow, lastCol), "the filter");
}

void XlsxWorkbook::set_width(int sheet, std::uint16_t col, double width) {
  if (sheets_[sheet]) note(worksheet_set_column(sheets_[sheet], col, col, width, nullptr), "a width");
}

void XlsxWorkbook::page_setup(int sheet, bool landscape) {
  lxw_worksheet* s = sheets_[sheet];
  if (!s) return;
  if (landscape)
    worksheet_set_landscape(s);
  else
    worksheet_set_portrait(s);
  worksheet_fit_to_pages(s, 1, 0);
  note(worksheet_repeat_rows(s, 0, 0), "the repeated rows");
  note(worksheet_set_footer(s, "&L&A&RPage &P of &N"), "the footer");
}

void XlsxWorkbook::set_properties(const WorkbookProperties& properties) {
  if (!workbook_) return;
  properties_ = properties;
  // The library keeps the pointers until the file is written.
  lxw_doc_properties p{};
  p.title = properties_.title.data();
  p.subject = properties_.subject.data();
  p.comments = properties_.application.data();
  p.created = properties_.created;
  note(workbook_set_properties(workbook_, &p), "the workbook's properties");
}

Status XlsxWorkbook::close() {
  if (workbook_) {
    note(workbook_close(workbook_), "writing the file");
    workbook_ = nullptr;
  }
  return error_.empty() ? Status::done() : Status::failed(error_);
}

}  // namespace repgen::xlsx
