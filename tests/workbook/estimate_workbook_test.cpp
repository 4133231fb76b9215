#include "workbook/cell_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "xlsx/xlsx_workbook.h"

namespace {

using repgen::cell_text;
using repgen::number_cell;

TEST(NumberCell, AWrittenDecimalNumberKeepsItsDecimalsAndLeadingZeros) {
  struct Case {
    const char* text;
    double number;
    const char* format;
  };
  const Case cases[] = {
      {"4100.40", 4100.4, "0.00"}, {"185", 185, "0"},     {"-8.42", -8.42, "0.00"},
      {"0012", 12, "0000"},        {".5", 0.5, "0.0"},    {"5.", 5, "0"},
      {" 12", 12, "0"},            {"+3", 3, "0"},        {"0.125", 0.125, "0.000"},
      {"123456789012345", 123456789012345.0, "0"},
      {"0.000000000000001234", 0.000000000000001234, "0.000000000000000000"},
      {"1,184,200", 1184200, "#,##0"}, {"-12,345.5", -12345.5, "#,##0.0"},
      {"999,999,999,999,999", 999999999999999.0, "#,##0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto cell = number_cell(c.text);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->number, c.number);
    EXPECT_EQ(cell->format, c.format);
    // The decimals written are the ones the format keeps.
    const std::string_view format = c.format;
    const std::size_t point = format.find('.');
    EXPECT_EQ(cell->decimals, point == std::string_view::npos ? 0 : format.size() - point - 1);
  }
}

TEST(NumberCell, OtherTextsStayTexts) {
  // Not numbers by the report's rule, forms a number format cannot show as
  // written, and more digits than a number cell keeps.
  for (const char* text : {"", " ", "-", ".", "12 ", "1.5.2", "=1+2", "N/A", "1e5", "0x1A", "inf",
                           "nan", "1234567890123456", "12345678.12345678", "1,5", "1,5000",
                           "1234,567", "0,123", ",123", "1,,234", "1,234,", "1,234.5,6",
                           "1,234,567,890,123,456"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(number_cell(text));
  }
}

TEST(CellText, GivesValidUtf8OfAtMostTheCharactersACellHolds) {
  EXPECT_EQ(cell_text("caf\xe9"), "caf\xc3\xa9");              // Latin-1
  EXPECT_EQ(cell_text("\xc2\xb0" "F"), "\xc2\xb0" "F");        // UTF-8 as it is
  EXPECT_EQ(cell_text("\xc0\xaf"), "\xc3\x80\xc2\xaf");        // an overlong form
  EXPECT_EQ(cell_text("\xed\xa0\x80"), "\xc3\xad\xc2\xa0\xc2\x80");  // a surrogate
  EXPECT_EQ(cell_text("\xef\xbf\xbe"), "\xc3\xaf\xc2\xbf\xc2\xbe");  // U+FFFE
  EXPECT_EQ(cell_text("a\xe2\x82"), "a\xc3\xa2\xc2\x82");      // cut short
  EXPECT_EQ(cell_text("=SUM(A1)"), "=SUM(A1)");
  EXPECT_EQ(cell_text(std::string(40000, 'a')), std::string(32767, 'a'));
  std::string wide;
  for (int i = 0; i < 32768; ++i) wide += "\xc3\xa9";
  EXPECT_EQ(cell_text(wide), wide.substr(0, 2 * 32767));
}

// A text of as many characters as a cell holds takes more in the file when
// it holds "_xHHHH_" runs: it loses its end instead of failing the workbook.
TEST(XlsxWorkbook, AFullTextWithEscapedRunsStillFitsItsCell) {
#ifdef REPGEN_WITHOUT_XLSXWRITER
  GTEST_SKIP() << "this build has no libxlsxwriter and writes no workbook";
#endif
  const std::string path = testing::TempDir() + "full_text.xlsx";
  repgen::xlsx::XlsxWorkbook book(path);
  const int sheet = book.add_sheet("Texts");
  book.write_text(sheet, 0, 0, cell_text("_x0041_" + std::string(40000, 'a')));
  const repgen::Status closed = book.close();
  EXPECT_TRUE(closed.ok()) << closed.reason();
  std::remove(path.c_str());
}

}  // namespace
