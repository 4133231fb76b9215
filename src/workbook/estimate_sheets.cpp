#include "workbook/estimate_sheets.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "costs/summary_costs.h"
#include "tables/display_name.h"
#include "workbook/cell_rules.h"
#include "workbook/row_sheets.h"

namespace repgen {

namespace {

// The columns before an item's figures on the summary sheet: code, name,
// display name.
constexpr std::size_t kTitleColumns = 3;

// An item's row of the summary sheet, kept until every item is known: the
// number of categories decides the columns.
struct SummaryRow {
  std::string code, name, displayName;
  bool hasCosts = false;
  std::vector<std::string> categories;  // material, manpower, man-hours of each
  std::array<std::string, 3> subtotals;
  std::string total;
};

// "A", "B", ... "Z", "AA" ... for a column counted from 0.
std::string column_letters(std::size_t col) {
  std::string letters;
  for (std::size_t n = col + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

// The cell at col and row (both from 0), as a formula names it: "D2".
std::string cell_name(std::size_t col, std::uint32_t row) {
  return column_letters(col) + std::to_string(row + 1);
}

// A formula that rounds the figure sum to a whole number as the report's
// "%.0f" does: to the nearest, and a half to the even neighbour (which the
// spreadsheet's ROUND, rounding halves away from zero, does not).
std::string whole_number(const std::string& sum) {
  return "IF(MOD(" + sum + ",2)=0.5," + sum + "-0.5,IF(MOD(" + sum + ",2)=1.5," + sum + "+0.5,ROUND(" +
         sum + ",0)))";
}

// The number a figure's text reads as, by the report's number rule, or
// otherwise for a text that is no number; and the decimals it writes
// ("12.50": 2; none for a text that is no number).
double number_or(const std::optional<NumberCell>& n, double otherwise) {
  return n ? n->number : otherwise;
}
std::size_t decimals_of(const std::optional<NumberCell>& n) { return n ? n->decimals : 0; }

// How many characters a figure shows in a cell of figure_format with that
// many decimals, the currency before it.
std::size_t figure_width(const std::string& currency, double number, std::size_t decimals) {
  char text[64];
  const int written = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), number);
  const std::size_t whole = static_cast<std::size_t>(written) - (decimals ? decimals + 1 : 0);
  return utf8_characters(currency) + static_cast<std::size_t>(written) + (whole - 1) / 3;
}

// The date of an instant as the cover shows it: YYYY-MM-DD in UTC.
std::string utc_date(std::time_t when) {
  std::tm parts{};
#if defined(_WIN32)
  gmtime_s(&parts, &when);
#else
  gmtime_r(&when, &parts);
#endif
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday);
  return text;
}

class EstimateSheets : public ItemDataVisitor {
public:
  EstimateSheets(SheetWriter& book, const EstimateCover& cover, std::uint32_t sheetRows)
      : book_(book),
        cover_(cover),
        coverSheet_(book.add_sheet(kEstimateSheetNames[0])),
        summarySheet_(book, kEstimateSheetNames[1], kSheetRows, true),
        design_(book, kEstimateSheetNames[2], sheetRows),
        sizing_(book, kEstimateSheetNames[3], sheetRows),
        process_(book, kEstimateSheetNames[4], sheetRows) {
    book.page_setup(coverSheet_, false);
    design_.begin({"Item", "Parameter", "Value", "Units"});
    sizing_.begin({"Item", "Attribute", "Value", "Unit"});
    process_.begin({"Block", "Block id", "Attribute", "Value", "Unit"});
  }

  void titles(const ItemTitles& t) override {
    SummaryRow& row = summary_.emplace_back();
    row.code = trimmed(t.code);
    row.name = trimmed(t.name);
    row.displayName = trimmed(t.displayName);
  }
  void process_row(const ShownRow& row) override {
    if (row.object != block_) {
      block_.assign(row.object);
      rep_gen_display_name(block_, blockName_);
    }
    process_.next_row();
    process_.text(0, trimmed(blockName_));
    process_.text(1, row.object);
    attribute_cells(process_, 2, row);
  }
  void sizing_row(const ShownRow& row) override {
    sizing_.next_row();
    sizing_.text(0, item_label(row.object));
    attribute_cells(sizing_, 1, row);
  }
  void design_row(std::string_view item, const DesignRowTexts& row) override {
    design_.next_row();
    design_.text(0, item_label(item));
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

  // The summary sheet, the cover, the filters and the widths.
  Status finish() {
    design_.finish();
    sizing_.finish();
    process_.finish();
    const Status summary = write_summary();
    if (summary.ok()) write_cover();
    return summary;
  }

private:
  // An attribute's name, value and unit from column col on.
  static void attribute_cells(RowSheets& sheet, std::uint16_t col, const ShownRow& row) {
    sheet.text(col, trimmed(row.name));
    if (row.listed)
      sheet.text(col + 1, listed_names(row.value));
    else
      sheet.value(col + 1, row.value);
    sheet.text(col + 2, row.unit);
  }

  // The figure columns after the title columns: each category's material,
  // manpower and man-hours, then the three subtotals, then the total.
  std::size_t figures() const { return 3 * categories_ + 4; }
  std::size_t subtotal_figure(std::size_t part) const { return 3 * categories_ + part; }
  std::size_t total_figure() const { return 3 * categories_ + 3; }
  // Whether a figure is money: material and manpower, and the total.
  bool is_money(std::size_t figure) const { return figure == total_figure() || figure % 3 != 2; }
  std::string currency_of(std::size_t figure) const {
    return is_money(figure) ? currency_ : std::string();
  }
  static std::uint16_t sheet_column(std::size_t figure) {
    return static_cast<std::uint16_t>(kTitleColumns + figure);
  }

  Status write_summary() {
    std::vector<std::string> headers = {"Item code", "Item name", "Display name"};
    for (std::size_t k = 0; k < categories_; ++k) {
      std::string name(cost_category_name(k));
      if (name.empty()) name = "Category " + std::to_string(k + 1);
      for (const char* part : {" material", " manpower", " manhours"}) headers.push_back(name + part);
    }
    for (const char* part : {"Subtotal material", "Subtotal manpower", "Subtotal manhours", "Total"})
      headers.push_back(part);
    RowSheets& sheet = summarySheet_;
    sheet.begin(headers);
    // Per figure column: the sum of the figures as the report has them, and
    // the most decimals written.
    sums_.assign(figures(), 0);
    std::vector<std::size_t> decimals(figures(), 0);
    for (const SummaryRow& item : summary_) {
      // One sheet holds the items and their sums.
      if (sheet.row() + 2 >= kSheetRows)
        return Status::failed("too many items for one sheet of summary costs");
      sheet.next_row();
      sheet.text(0, item.code);
      sheet.text(1, item.name);
      sheet.text(2, item.displayName);
      if (!item.hasCosts) continue;
      const std::uint32_t row = sheet.row();
      // The inputs: each category's figures as the host gave them.
      for (std::size_t f = 0; f < item.categories.size(); ++f) {
        // Each figure's text is read once, for its cell, its sum and its decimals.
        const std::optional<NumberCell> n = number_cell(item.categories[f]);
        sheet.figure(sheet_column(f), item.categories[f], n, currency_of(f));
        sums_[f] += number_or(n, 0);
        decimals[f] = std::max(decimals[f], decimals_of(n));
      }
      // The subtotals: each the sum of its part of every category, rounded
      // to a whole number as the report rounds it.
      std::array<double, 3> subtotals{};
      std::array<std::string, 3> parts;
      for (std::size_t part = 0; part < 3; ++part) {
        for (std::size_t k = 0; k < categories_; ++k)
          parts[part] += (k ? "," : "") + cell_name(sheet_column(3 * k + part), row);
        subtotals[part] = number_or(number_cell(item.subtotals[part]), 0);
        sums_[subtotal_figure(part)] += subtotals[part];
        write_figure_formula(sheet, subtotal_figure(part), "=" + whole_number("SUM(" + parts[part] + ")"),
                             subtotals[part], 0, false);
      }
      // The total of material and manpower over every category, rounded so
      // too; the report shows the host's own figure, which is what a reader
      // that does not calculate shows too.
      const std::optional<NumberCell> totalCell = number_cell(item.total);
      const double total = number_or(totalCell, subtotals[0] + subtotals[1]);
      sums_[total_figure()] += total;
      write_figure_formula(sheet, total_figure(),
                           "=" + whole_number("SUM(" + parts[0] + "," + parts[1] + ")"), total,
                           decimals_of(totalCell), false);
      decimals[total_figure()] = std::max(decimals[total_figure()], decimals_of(totalCell));
    }
    lastItemRow_ = sheet.row();
    // The filter ends above the sums, so that sorting leaves them last.
    sheet.filter();
    if (summary_.empty()) {
      sheet.fit_widths();
      return Status::done();
    }
    sheet.next_row();
    sumRow_ = sheet.row();
    sheet.label(0, "Sum");
    for (std::size_t f = 0; f < figures(); ++f) {
      const std::string letters = column_letters(sheet_column(f));
      write_figure_formula(sheet, f,
                           "=SUM(" + letters + "2:" + letters + std::to_string(lastItemRow_ + 1) + ")",
                           sums_[f], decimals[f], true);
    }
    sheet.fit_widths();
    return Status::done();
  }

  // A derived figure: its formula, the report's figure as its result, in
  // the figure format of its column.
  void write_figure_formula(RowSheets& sheet, std::size_t f, const std::string& formula,
                            double result, std::size_t decimals, bool bold) {
    std::string format = "#,##0";
    if (decimals) format += "." + std::string(decimals, '0');
    const std::string currency = currency_of(f);
    sheet.formula(sheet_column(f), formula, result, money_format(currency, format),
                  figure_width(currency, result, decimals), bold);
  }

  void write_cover() {
    const int s = coverSheet_;
    std::uint32_t row = 0;
    std::size_t widest = 0;
    auto line = [&](const char* label, std::string_view text) {
      const std::string shown = cell_text(text);
      book_.write_text(s, row, 0, label, {true, ""});
      if (!shown.empty()) book_.write_text(s, row, 1, shown);
      widest = std::max(widest, utf8_characters(shown));
      ++row;
    };
    book_.write_text(s, row++, 0, "Estimate", {true, ""});
    line("Project", cover_.project);
    line("Scenario", cover_.scenario);
    line("Date", utc_date(cover_.made));
    line("Written by", "repgen " REPGEN_VERSION_TEXT);
    line("Project file", cover_.projectFile);
    book_.write_text(s, row, 0, "Items", {true, ""});
    book_.write_number(s, row++, 1, static_cast<double>(summary_.size()));
    if (sumRow_) {
      ++row;
      book_.write_text(s, row++, 0, "Totals", {true, ""});
      const std::array<std::pair<const char*, std::size_t>, 4> totals = {{
          {"Material", subtotal_figure(0)},
          {"Manpower", subtotal_figure(1)},
          {"Man-hours", subtotal_figure(2)},
          {"Total material and manpower cost", total_figure()},
      }};
      for (const auto& [label, f] : totals) {
        book_.write_text(s, row, 0, label, {true, ""});
        const std::string format = money_format(currency_of(f), "#,##0");
        book_.write_formula(s, row++, 1,
                            "='" + std::string(kEstimateSheetNames[1]) + "'!" +
                                cell_name(sheet_column(f), *sumRow_),
                            sums_[f], {true, format});
        widest = std::max(widest, figure_width(currency_of(f), sums_[f], 0));
      }
    }
    ++row;
    book_.write_text(s, row, 0,
                     "Inputs: the material, manpower and man-hours of each cost category on the "
                     "sheet \"Summary costs\", as the host gave them. Computed: every subtotal, "
                     "total and sum there, and the totals above, are formulas over those inputs, "
                     "so that changing an input re-totals the estimate.");
    book_.set_width(s, 0, 34);
    book_.set_width(s, 1, std::clamp(static_cast<double>(widest) + kWidthMargin, kMinWidth, kMaxWidth));

    WorkbookProperties properties;
    properties.title = cover_.project.empty() ? "Estimate" : "Estimate of " + cell_text(cover_.project);
    properties.subject = cell_text(cover_.scenario);
    properties.application = "repgen " REPGEN_VERSION_TEXT;
    properties.created = cover_.made;
    book_.set_properties(properties);
  }

  SheetWriter& book_;
  EstimateCover cover_;
  // The cover comes first but is written last, after the summary sheet,
  // which comes second but is written after the others.
  int coverSheet_;
  RowSheets summarySheet_, design_, sizing_, process_;
  std::vector<SummaryRow> summary_;
  std::size_t categories_ = 8;
  std::string currency_;
  bool currencyKnown_ = false;
  // The block of the last process row and its display name.
  std::string block_, blockName_;
  // The summary sheet's sums, its last item row and its row of sums.
  std::vector<double> sums_;
  std::uint32_t lastItemRow_ = 0;
  std::optional<std::uint32_t> sumRow_;
};

}  // namespace

Status write_estimate(SheetWriter& book, ItemDataWalk& walk, const std::vector<std::string>& items,
                      const EstimateCover& cover, std::uint32_t sheetRows) {
  EstimateSheets sheets(book, cover, sheetRows);
  for (const std::string& item : items) walk.walk(item, sheets);
  return sheets.finish();
}

}  // namespace repgen
