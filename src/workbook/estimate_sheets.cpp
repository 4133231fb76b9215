#include "workbook/estimate_sheets.h"

#include <array>
#include <cstdio>

#include "costs/summary_costs.h"
#include "workbook/cell_rules.h"
#include "workbook/row_sheets.h"

namespace repgen {

namespace {

// An item's row of the summary sheet, kept until every item is known: the
// number of categories decides the columns.
struct SummaryRow {
  std::string code, name, displayName;
  bool hasCosts = false;
  std::vector<std::string> categories;  // material, manpower, man-hours of each
  std::array<std::string, 3> subtotals;
  std::string total;
};

class EstimateSheets : public ItemDataVisitor {
public:
  EstimateSheets(SheetWriter& book, std::uint32_t sheetRows)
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
  Status finish() {
    design_.finish();
    sizing_.finish();
    process_.finish();
    return write_summary();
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

  Status write_summary() {
    std::vector<std::string> headers = {"Item code", "Item name", "Display name"};
    for (std::size_t k = 0; k < categories_; ++k) {
      std::string name(cost_category_name(k));
      if (name.empty()) name = "Category " + std::to_string(k + 1);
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
        return Status::failed("too many items for one sheet of summary costs");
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
      return Status::done();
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
      std::size_t shown = utf8_characters(currency_) + static_cast<std::size_t>(written);
      if (grouped[col]) shown += static_cast<std::size_t>(written) / 3;
      if (is_money(col)) format = money_format(currency_, format);
      sheet.formula(static_cast<std::uint16_t>(3 + col), formula, sums[col], format, shown);
    }
    sheet.fit_widths();
    return Status::done();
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

Status write_estimate(SheetWriter& book, ItemDataWalk& walk, const std::vector<std::string>& items,
                      std::uint32_t sheetRows) {
  EstimateSheets sheets(book, sheetRows);
  for (const std::string& item : items) walk.walk(item, sheets);
  return sheets.finish();
}

}  // namespace repgen
