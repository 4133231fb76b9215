#include "cli/estimate_workbook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/native_path.h"
#include "cli/working_directory.h"
#include "files/failure.h"
#include "files/locked_output.h"
#include "files/os_files.h"
#include "report/item_data.h"
#include "tables/value_rules.h"
#include "xlsx/xlsx_workbook.h"

namespace repgen::cli {

namespace {

// The most digits a number cell keeps exactly as written; a longer number
// stays a text.
constexpr int kExactDigits = 15;
// Column widths: the widest text plus a margin, within bounds.
constexpr double kMinWidth = 6, kMaxWidth = 60, kWidthMargin = 2;

constexpr std::array<std::string_view, 8> kCategoryNames = {
    "Equipment&Setting", "Piping",     "Civil",      "Structural Steel",
    "Instrumentation",   "Electrical", "Insulation", "Paint"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a UTF-8 text.
std::size_t characters_of(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The length of the UTF-8 character at the start of text that XML may hold,
// or 0 when the bytes there are none.
std::size_t utf8_character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF) return 0;
  // Surrogates and the two non-characters XML refuses.
  if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return 0;
  return length;
}

}  // namespace

std::string cell_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t characters = 0;
  while (!text.empty() && characters < kCellCharacters) {
    std::size_t length = utf8_character(text);
    if (length) {
      out.append(text.substr(0, length));
    } else {
      const unsigned char latin1 = static_cast<unsigned char>(text[0]);
      out.push_back(static_cast<char>(0xC0 | (latin1 >> 6)));
      out.push_back(static_cast<char>(0x80 | (latin1 & 0x3F)));
      length = 1;
    }
    text.remove_prefix(length);
    ++characters;
  }
  return out;
}

std::optional<NumberCell> number_cell(std::string_view text) {
  // The written form: blanks, a sign, whole digits (in groups of three
  // after commas, or not grouped at all), a decimal point and decimals.
  // The number rule reads more forms than a number format can show as they
  // are written (an exponent, hexadecimal digits): those stay texts.
  std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t intStart = at;
  std::size_t intDigits = 0, groupDigits = 0, groups = 0;
  for (; at < text.size() && (is_digit(text[at]) || text[at] == ','); ++at) {
    if (text[at] != ',') {
      ++intDigits;
      ++groupDigits;
      continue;
    }
    // A group before a comma: the first of one to three digits, not led by
    // a zero; every later one of three.
    if (groupDigits == 0 || groupDigits > 3 || (groups > 0 && groupDigits != 3) ||
        (groups == 0 && text[intStart] == '0'))
      return std::nullopt;
    ++groups;
    groupDigits = 0;
  }
  if (groups > 0 && groupDigits != 3) return std::nullopt;
  std::size_t decimals = 0;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fracStart = ++at;
    while (at < text.size() && is_digit(text[at])) ++at;
    decimals = at - fracStart;
  }
  if (at != text.size() || intDigits + decimals == 0) return std::nullopt;

  // Figures are often written with thousands separators ("1,184,200"): the
  // number rule stops at a comma, but such a figure is a number all the
  // same, and its format shows the separators as written.
  std::string plain(text);
  if (groups > 0) plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
  NumberCell cell;
  if (TavUtilIsDouble(plain, &cell.number) != 1 || !std::isfinite(cell.number)) return std::nullopt;
  const std::string_view digits = std::string_view(plain).substr(intStart);
  const std::size_t firstSignificant = digits.find_first_of("123456789");
  if (firstSignificant != std::string_view::npos) {
    std::size_t significant = 0;
    for (char c : digits.substr(firstSignificant)) significant += is_digit(c) ? 1 : 0;
    if (significant > static_cast<std::size_t>(kExactDigits)) return std::nullopt;
  }
  // Leading zeros are kept by as many digit places ("0012" shows 0012).
  const bool leadingZero = intDigits > 1 && text[intStart] == '0';
  cell.format = groups > 0 ? "#,##0" : std::string(leadingZero ? intDigits : 1, '0');
  if (decimals) cell.format += "." + std::string(decimals, '0');
  return cell;
}

namespace {

// A money format: the currency symbol, quoted, before the number.
std::string money_format(const std::string& currency, const std::string& numberFormat) {
  if (currency.empty()) return numberFormat;
  std::string quoted = "\"";
  for (char c : currency) quoted += c == '"' ? std::string("\"\\\"\"") : std::string(1, c);
  return quoted + "\"" + numberFormat;
}

// One kind of rows over as many sheets as it needs. Each sheet gets the
// header row, a filter over its rows and widths that fit its columns.
class RowSheets {
public:
  // Adds the first sheet; its rows begin with begin().
  RowSheets(XlsxWorkbook& book, std::string name, std::uint32_t sheetRows)
      : book_(book), name_(std::move(name)), sheetRows_(sheetRows) {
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
    fit(col, characters_of(shown));
  }
  // A number cell when the text is a number, else a text cell; money with
  // the currency before it.
  void value(std::uint16_t col, std::string_view text, const std::string& currency = "") {
    if (const std::optional<NumberCell> n = number_cell(text)) {
      book_.write_number(sheet_, row_, col, n->number, {false, money_format(currency, n->format)});
      fit(col, characters_of(currency) + text.size());
      return;
    }
    this->text(col, text);
  }
  void formula(std::uint16_t col, const std::string& formula, double result,
               const std::string& format, std::size_t shownLength) {
    book_.write_formula(sheet_, row_, col, formula, result, {true, format});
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

  XlsxWorkbook& book_;
  std::string name_;
  std::vector<std::string> headers_;
  std::uint32_t sheetRows_;
  int sheet_ = -1;
  int sheets_ = 0;
  std::uint32_t row_ = 0;
  std::vector<std::size_t> widths_;
};

// An item's row of the summary sheet, kept until every item is known: the
// number of categories decides the columns.
struct SummaryRow {
  std::string code, name, displayName;
  bool hasCosts = false;
  std::vector<std::string> categories;  // material, manpower, man-hours of each
  std::array<std::string, 3> subtotals;
  std::string total;
};

class WorkbookWriter : public ItemDataVisitor {
public:
  WorkbookWriter(XlsxWorkbook& book, std::uint32_t sheetRows)
      : summarySheet_(book, "Summary costs", kSheetRows),
        design_(book, "Design data", sheetRows),
        sizing_(book, "Sizing data", sheetRows),
        process_(book, "Process data", sheetRows) {
    design_.begin({"Item", "Parameter", "Value", "Units"});
    sizing_.begin({"Item", "Attribute", "Value", "Unit"});
    process_.begin({"Block", "Attribute", "Value", "Unit"});
  }

  void titles(const ItemTitles& t) override {
    SummaryRow& row = summary_.emplace_back();
    row.code = t.code;
    row.name = t.name;
    row.displayName = t.displayName;
  }
  void process_row(const ShownRow& row) override { attribute_row(process_, row); }
  void sizing_row(const ShownRow& row) override { attribute_row(sizing_, row); }
  void design_row(std::string_view item, const DesignRowTexts& row) override {
    design_.next_row();
    design_.text(0, item);
    design_.text(1, row.parameter);
    design_.value(2, row.value);
    design_.text(3, row.units);
  }
  void summary_costs(std::string_view, const CSummaryCosts& costs) override {
    if (!currencyKnown_) {
      currency_ = cell_text(costs.currency);
      currencyKnown_ = true;
    }
    SummaryRow& row = summary_.back();
    row.hasCosts = true;
    for (const CSummaryCosts::IndexName* c : costs.categories) {
      row.categories.push_back(c->material);
      row.categories.push_back(c->manpower);
      row.categories.push_back(c->manhours);
    }
    row.subtotals = {costs.subtotal.material, costs.subtotal.manpower, costs.subtotal.manhours};
    row.total = costs.total;
    categories_ = std::max(categories_, costs.categories.size());
  }

  // The summary sheet, the filters and the widths.
  void finish() {
    design_.finish();
    sizing_.finish();
    process_.finish();
    write_summary();
  }

private:
  static void attribute_row(RowSheets& sheet, const ShownRow& row) {
    sheet.next_row();
    sheet.text(0, row.object);
    sheet.text(1, row.name);
    sheet.value(2, row.value);
    sheet.text(3, row.unit);
  }

  // Whether column col (after the three title columns) holds money: the
  // material and manpower of a category or of the subtotals, and the total.
  bool is_money(std::size_t col) const { return col == 3 * categories_ + 3 || col % 3 != 2; }

  void write_summary() {
    std::vector<std::string> headers = {"Item code", "Item name", "Display name"};
    for (std::size_t k = 0; k < categories_; ++k) {
      const std::string name = k < kCategoryNames.size() ? std::string(kCategoryNames[k])
                                                         : "Category " + std::to_string(k + 1);
      for (const char* part : {" material", " manpower", " manhours"}) headers.push_back(name + part);
    }
    for (const char* part : {"Subtotal material", "Subtotal manpower", "Subtotal manhours", "Total"})
      headers.push_back(part);
    const std::size_t figures = headers.size() - 3;
    RowSheets& sheet = summarySheet_;
    sheet.begin(headers);
    // Per figure column: the sum of its numbers and the most decimals written.
    std::vector<double> sums(figures, 0);
    std::vector<std::size_t> decimals(figures, 0);
    std::vector<bool> grouped(figures, false);
    for (const SummaryRow& item : summary_) {
      // One sheet holds the items and their sums.
      if (sheet.row() + 2 >= kSheetRows)
        throw Failure(kBadInput, "too many items for one sheet of summary costs");
      sheet.next_row();
      sheet.text(0, item.code);
      sheet.text(1, item.name);
      sheet.text(2, item.displayName);
      if (!item.hasCosts) continue;
      std::vector<std::string_view> values(figures);
      std::copy(item.categories.begin(), item.categories.end(), values.begin());
      for (std::size_t i = 0; i < 3; ++i) values[3 * categories_ + i] = item.subtotals[i];
      values[figures - 1] = item.total;
      for (std::size_t col = 0; col < figures; ++col) {
        sheet.value(static_cast<std::uint16_t>(3 + col), values[col],
                    is_money(col) ? currency_ : std::string());
        if (const std::optional<NumberCell> n = number_cell(values[col])) {
          sums[col] += n->number;
          if (n->format.find(',') != std::string::npos) grouped[col] = true;
          const std::size_t point = n->format.find('.');
          if (point != std::string::npos)
            decimals[col] = std::max(decimals[col], n->format.size() - point - 1);
        }
      }
    }
    const std::uint32_t lastItemRow = sheet.row();
    // The filter ends above the sums, so that sorting leaves them last.
    sheet.filter();
    if (summary_.empty()) {
      sheet.fit_widths();
      return;
    }
    sheet.next_row();
    sheet.label(0, "Sum");
    for (std::size_t col = 0; col < figures; ++col) {
      const std::string letters = column_letters(3 + col);
      const std::string formula = "=SUM(" + letters + "2:" + letters +
                                  std::to_string(lastItemRow + 1) + ")";
      // The sum is written as the column's figures are: with the most
      // decimals among them, and with separators when they have them.
      std::string format = grouped[col] ? "#,##0" : "0";
      if (decimals[col]) format += "." + std::string(decimals[col], '0');
      char sum[64];
      const int written = std::snprintf(sum, sizeof sum, "%.*f", static_cast<int>(decimals[col]),
                                        sums[col]);
      std::size_t shown = characters_of(currency_) + static_cast<std::size_t>(written);
      if (grouped[col]) shown += static_cast<std::size_t>(written) / 3;
      if (is_money(col)) format = money_format(currency_, format);
      sheet.formula(static_cast<std::uint16_t>(3 + col), formula, sums[col], format, shown);
    }
    sheet.fit_widths();
  }

  static std::string column_letters(std::size_t col) {
    std::string letters;
    for (std::size_t n = col + 1; n > 0; n = (n - 1) / 26)
      letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
  }

  // The summary sheet comes first but is written last.
  RowSheets summarySheet_, design_, sizing_, process_;
  std::vector<SummaryRow> summary_;
  std::size_t categories_ = 8;
  std::string currency_;
  bool currencyKnown_ = false;
};

}  // namespace

void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             const std::filesystem::path& out, bool wait, std::uint32_t sheetRows) {
  LockedOutput file(out, wait);
  write_estimate_workbook(source, items, file, out, sheetRows);
}

void write_estimate_workbook(const DataSources& source, const std::vector<std::string>& items,
                             LockedOutput& staged, const std::filesystem::path& out,
                             std::uint32_t sheetRows) {
  // A write past the file size limit fails like a full disk, and is undone
  // like one.
  os::ignore_file_size_signal();
  std::string error;
  {
    XlsxWorkbook book(staged.path());
    WorkbookWriter writer(book, sheetRows);
    {
      WorkingDirectory designFolder(source.design_dir);
      ItemDataWalk walk(source.item_store,
                        source.process_store ? source.process_store->c_str() : nullptr,
                        source.sizing_store);
      for (const std::string& item : items) walk.walk(item, writer);
    }
    writer.finish();
    if (!book.close(error))
      throw Failure(kFailed,
                         host::path_text(out) + ": the workbook was not written: " + error);
  }
  staged.commit();
}

}  // namespace repgen::cli
