/*
 * Turns an item's summary-cost text into an HTML table. The constructor loads row texts that hold
 * marker words; Parse cuts the input at line feeds, passes each line with its running number to
 * StoreLine, keeps the rest as the total and has ComputeSubtotals add the columns; WriteHtmlTable
 * then fills the markers. The pointers in categories lead either into block_ or to single heap
 * entries, and the destructor must tell them apart.
 */
#include "costs/summary_costs.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "base/short_bytes.h"
#include "template/marker_plan.h"
#include "costs/number_text.h"
#include "host/store_reads.h"
#include "host/store_use.h"

namespace repgen {

namespace {

constexpr std::array<std::string_view, 8> kCategoryNames = {
    "Equipment&Setting", "Piping",     "Civil",      "Structural Steel",
    "Instrumentation",   "Electrical", "Insulation", "Paint"};

// The currency symbol of the project; empty when it cannot be read.
std::string read_currency_symbol() {
  std::string symbol;
  // Named, so that it lasts until the function returns; an unnamed temporary would be gone before
  // the read.
  const host::StoreInUse inUse("STD");
  host::read_attribute("STD", "Standard Basis Input File", "Currency Symbol", symbol);
  return symbol;
}

// The first line feed of text, or npos. The lines are short numbers: the
// first sixteen bytes are looked at without a call.
std::size_t next_line_feed(std::string_view text) {
  const std::size_t near = host::find_byte(text.substr(0, 16), '\n');
  // A miss is final only for a text of at most 16 bytes. The later find also counts from the start
  // of text, so both results are offsets that Parse can cut at.
  if (near != std::string_view::npos || text.size() <= 16) return near;
  return text.find('\n', 16);
}

void copy_text(const std::string& text, char* dst) {
  if (dst) std::memcpy(dst, text.c_str(), text.size() + 1);
}

}  // namespace

CSummaryCosts::CSummaryCosts() { SetTableStrings(); }

CSummaryCosts::~CSummaryCosts() {
  // Entries inside block_ are destroyed with the vector; deleting one would free memory that new
  // did not hand out singly. An entry added from outside must come from new and be listed once.
  for (IndexName* entry : categories)
    if (!InBlock(entry)) delete entry;
  categories.clear();
}

bool CSummaryCosts::InBlock(const IndexName* entry) const {
  // std::less orders pointers into unrelated objects too, which the built-in < does not promise.
  const std::less<const IndexName*> before;
  return !block_.empty() && !before(entry, block_.data()) &&
         before(entry, block_.data() + block_.size());
}

void CSummaryCosts::SetTableStrings() {
  tableHead = "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>";
  tableEnd = "</TBODY></TABLE>";
  // The markers here are the visible words Material and Manpower themselves; Manhours is not one
  // and stays as it is.
  headerRow =
      "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Item</B></TD> \t<TD ALIGN=LEFT "
      "VALIGN=MIDDLE><B>Material</B></TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manpower</B></TD> "
      "\t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Manhours</B></TD> \t</TR>";
  // These marker words are spelled again in WriteHtmlTable; change both together.
  itemRow =
      "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>_ITEM_</B></TD> \t<TD ALIGN=LEFT "
      "VALIGN=MIDDLE>_MATERIAL_</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>_MANPOWER_</TD> \t<TD "
      "ALIGN=LEFT VALIGN=MIDDLE>_MANHOURS_</TD> \t</TR>";
  subtotalRow =
      "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Subtotal</B></TD> \t<TD ALIGN=LEFT "
      "VALIGN=MIDDLE><B>_MATERIAL_</B></TD> \t<TD ALIGN=LEFT "
      "VALIGN=MIDDLE><B>_MANPOWER_</B></TD> \t<TD ALIGN=LEFT "
      "VALIGN=MIDDLE><B>_MANHOURS_</B></TD> \t</TR>";
  totalLine = "<B>Total material and manpower cost=_VALUE_</B><BR>";
  // A call after Parse therefore loses the symbol that Parse looked up.
  currency.clear();
}

void CSummaryCosts::Parse(const char* text) {
  if (!text || !*text) return;
  currency = read_currency_symbol();
  std::string_view rest(text);
  // Most texts hold the eight named categories: room for them at once.
  categories.reserve(categories.size() + kCategoryNames.size());
  // reserve may give more room than asked for, so the loop tests capacity() rather than eight. If
  // the block moved, the pointers in categories would dangle.
  if (block_.capacity() == 0) block_.reserve(kCategoryNames.size());
  IndexName* current = nullptr;
  int k = 0;
  // For "10\n20\n5\n35", k runs from 0 to 2, filling one category, and "35" is left as the total.
  // Without a line feed the whole text is the total; an incomplete last triple leaves its other
  // fields empty.
  for (size_t lf; (lf = next_line_feed(rest)) != std::string_view::npos; ++k) {
    if (k % 3 == 0) {
      // The block is never grown, so that its entries stay where they are.
      if (block_.size() < block_.capacity()) {
        current = &block_.emplace_back();
        categories.push_back(current);
      } else {
        auto entry = std::make_unique<IndexName>();
        // The unique_ptr still owns the entry here, so it is freed if push_back throws; release
        // follows once the vector holds it.
        categories.push_back(entry.get());
        current = entry.release();
      }
    }
    StoreLine(k, rest.substr(0, lf), current);
    rest.remove_prefix(lf + 1);
  }
  total = rest;
  ComputeSubtotals();
}

std::string_view cost_category_name(std::size_t index) {
  return index < kCategoryNames.size() ? kCategoryNames[index] : std::string_view();
}

void CSummaryCosts::StoreLine(int k, std::string_view line, IndexName* entry) {
  // A negative k would give a negative remainder and land in the default case as man-hours.
  if (!entry || k < 0) return;
  // Line k = 7 gives q = 2 and remainder 1: the manpower of category 3.
  int q = k / 3;
  switch (k % 3) {
    case 0:
      entry->index = q + 1;
      entry->name = cost_category_name(static_cast<std::size_t>(q));
      entry->material = line;
      break;
    case 1:
      entry->manpower = line;
      break;
    default:
      entry->manhours = line;
      break;
  }
}

void CSummaryCosts::ComputeSubtotals() {
  // The sums start from zero, so a repeated call replaces the subtotal. Rounding comes after
  // adding: three values of 0.4 give "1", not "0". Empty fields count as 0.
  double material = 0, manpower = 0, manhours = 0;
  for (const IndexName* entry : categories) {
    material += read_number(entry->material);
    manpower += read_number(entry->manpower);
    manhours += read_number(entry->manhours);
  }
  subtotal.material = format_whole(material);
  subtotal.manpower = format_whole(manpower);
  subtotal.manhours = format_whole(manhours);
}

std::string CSummaryCosts::WriteHtmlTable() const {
  // Every item's table is filled from the same texts: their plans are kept.
  static KeptMarkerPlan headerPlans({"Material", "Manpower"});
  // The values given to append_filled follow the order of the markers listed here.
  static KeptMarkerPlan itemPlans({"_ITEM_", "_MATERIAL_", "_MANPOWER_", "_MANHOURS_"});
  static KeptMarkerPlan subtotalPlans({"_MATERIAL_", "_MANPOWER_", "_MANHOURS_"});
  static KeptMarkerPlan totalPlans({"_VALUE_"});

  std::string table;
  // An estimate, not a limit: longer values just make the string grow.
  table.reserve(tableHead.size() + headerRow.size() + subtotalRow.size() + totalLine.size() +
                (categories.size() + 1) * (itemRow.size() + 64) + 64);
  table.append(tableHead).append("\n\n");
  if (currency.empty()) {
    table.append(headerRow);
  } else {
    const std::string material = "Material(" + currency + ")";
    const std::string manpower = "Manpower(" + currency + ")";
    headerPlans.for_prototype(headerRow).append_filled(table, {material, manpower});
  }
  table.append("\n\n");
  const MarkerPlan& itemPlan = itemPlans.for_prototype(itemRow);
  for (const IndexName* entry : categories) {
    itemPlan.append_filled(table, {entry->name, entry->material, entry->manpower, entry->manhours});
    table.append("\n");
  }
  table.append("\n");
  subtotalPlans.for_prototype(subtotalRow)
      .append_filled(table, {subtotal.material, subtotal.manpower, subtotal.manhours});
  table.append("\n");
  table.append(tableEnd).append("\n");
  table.append("<BR>");
  // The total comes from the text, not from the subtotals, so the two may differ. With no currency
  // the space before it remains.
  totalPlans.for_prototype(totalLine).append_filled(table, {currency + " " + total});
  table.append("\n");
  return table;
}

void CSummaryCosts::GetTableHead(char* dst) const { copy_text(tableHead, dst); }
void CSummaryCosts::GetTableEnd(char* dst) const { copy_text(tableEnd, dst); }
void CSummaryCosts::GetHeaderRow(char* dst) const { copy_text(headerRow, dst); }
void CSummaryCosts::GetItemRow(char* dst) const { copy_text(itemRow, dst); }
void CSummaryCosts::GetSubtotalRow(char* dst) const { copy_text(subtotalRow, dst); }
void CSummaryCosts::GetTotalLine(char* dst) const { copy_text(totalLine, dst); }
// Null is replaced because assigning a null pointer to a std::string is undefined. The new text
// lasts until SetTableStrings runs again.
void CSummaryCosts::SetTableHead(const char* text) { tableHead = text ? text : ""; }
void CSummaryCosts::SetTableEnd(const char* text) { tableEnd = text ? text : ""; }
void CSummaryCosts::SetHeaderRow(const char* text) { headerRow = text ? text : ""; }
void CSummaryCosts::SetItemRow(const char* text) { itemRow = text ? text : ""; }
void CSummaryCosts::SetSubtotalRow(const char* text) { subtotalRow = text ? text : ""; }
void CSummaryCosts::SetTotalLine(const char* text) { totalLine = text ? text : ""; }

}  // namespace repgen
