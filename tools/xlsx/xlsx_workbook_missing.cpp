// The workbook of a build without libxlsxwriter (a cross build that was not
// given one): every call is taken and nothing is written, and close() says
// why.
#include "xlsx/xlsx_workbook.h"

namespace repgen::xlsx {

XlsxWorkbook::XlsxWorkbook(const std::string&)
    : workbook_(nullptr), error_("this repgen was built without libxlsxwriter and writes no workbook") {}

XlsxWorkbook::~XlsxWorkbook() = default;

int XlsxWorkbook::add_sheet(const std::string&) {
  sheets_.push_back(nullptr);
  return static_cast<int>(sheets_.size()) - 1;
}

void XlsxWorkbook::write_text(int, std::uint32_t, std::uint16_t, std::string_view, const CellStyle&) {}
void XlsxWorkbook::write_number(int, std::uint32_t, std::uint16_t, double, const CellStyle&) {}
void XlsxWorkbook::write_formula(int, std::uint32_t, std::uint16_t, const std::string&, double,
                                 const CellStyle&) {}
void XlsxWorkbook::freeze_first_row(int) {}
void XlsxWorkbook::autofilter(int, std::uint32_t, std::uint16_t) {}
void XlsxWorkbook::set_width(int, std::uint16_t, double) {}
void XlsxWorkbook::page_setup(int, bool) {}
void XlsxWorkbook::set_properties(const WorkbookProperties&) {}

Status XlsxWorkbook::close() { return Status::failed(error_); }

}  // namespace repgen::xlsx
