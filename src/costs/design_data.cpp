#include "costs/design_data.h"

#include "base/ascii_fold.h"
#include "costs/design_data_index.h"
#include "costs/number_text.h"
#include "host/store_reads.h"
#include "host/store_use.h"
#include "template/marker_plan.h"

namespace repgen {

namespace {

constexpr std::string_view kTableHead =
    "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>";
constexpr std::string_view kHeadingRow =
    "<TR BGCOLOR=\"#80FFFF\"> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>Parameter</B></TD> \t<TD "
    "ALIGN=LEFT VALIGN=MIDDLE><B>Value</B></TD> \t<TD ALIGN=LEFT "
    "VALIGN=MIDDLE><B>Units</B></TD> \t</TR>";
// A record's row and the line feed after it, filled as one text.
constexpr std::string_view kRowLine =
    "<TR ALIGN=CENTER> \t<TD ALIGN=LEFT VALIGN=MIDDLE><B>_PARAM_</B></TD> \t<TD ALIGN=LEFT "
    "VALIGN=MIDDLE>_VALUE_</TD> \t<TD ALIGN=LEFT VALIGN=MIDDLE>_UNIT_</TD> \t</TR>\n";
constexpr std::string_view kTableEnd = "</TBODY></TABLE>";

// A space, or one of "\t\n\v\f\r", which stand together from 9 to 13.
bool is_white(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }

std::string_view trim_white(std::string_view text) {
  while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
  return text;
}

bool is_title(std::string_view units) { return host::fold_equal(units, "TITLE"); }

// The record's row and the line feed after it.
void append_design_row(std::string& table, const DesignRecord& record) {
  static const MarkerPlan plan(kRowLine, {"_PARAM_", "_VALUE_", "_UNIT_"});
  const DesignRowTexts shown = shown_design_texts(record);
  plan.append_filled(table, {shown.parameter, shown.value, shown.units});
}

// The item's reference number; false when the store "proj" cannot be made
// available or the item has no reference number. The store is released
// after it was made available, and only then.
bool read_reference_number(const std::string& itemName, std::string& refText) {
  if (!host::make_store_available("proj")) return false;
  const bool found = host::read_attribute("proj", itemName, "__ov__REFERENCE_NUMBER", refText);
  host::release_store("proj");
  return found;
}

}  // namespace

DesignRowTexts shown_design_texts(const DesignRecord& record) {
  // Trimming comes before the title test, so that a field that ends its line, such as "Title" with
  // its line feed, still matches and shows as nothing.
  std::string_view units = trim_white(record.units);
  if (is_title(units)) units = std::string_view();
  return {trim_white(record.parameter), trim_white(record.value), units};
}

CDesignData::CDesignData(std::string_view name) : itemName(name) { Load(); }

CDesignData::~CDesignData() = default;

void CDesignData::FreeRecords() {
  records = nullptr;
  storage_.clear();
}

int CDesignData::Load() {
  FreeRecords();
  std::string refText;
  if (!read_reference_number(itemName, refText)) return 0;
  const DesignDataIndex* index = current_design_data_index();
  if (!index) return 0;
  const std::vector<DesignLine>* lines = index->Find(read_int(refText));
  if (!lines) return 1;
  // The records are made in one block, in file order; the block is never
  // grown after, so the links between them stay valid.
  storage_.reserve(lines->size());
  for (const DesignLine& line : *lines) {
    DesignRecord& record = storage_.emplace_back();
    record.parameter.assign(line.parameter);
    record.value.assign(line.value);
    record.units.assign(line.units);
    record.variant = line.variant;
  }
  for (std::size_t i = 0; i + 1 < storage_.size(); ++i) storage_[i].next = &storage_[i + 1];
  records = storage_.empty() ? nullptr : storage_.data();
  return 1;
}

std::string CDesignData::GetHtmlTable() const {
  // Room for the whole table at once: the fixed texts and each row's texts.
  std::size_t size = kTableHead.size() + kHeadingRow.size() + kTableEnd.size() + 8;
  for (const DesignRecord* r = records; r; r = r->next)
    size += kRowLine.size() + r->parameter.size() + r->value.size() + r->units.size();
  std::string table;
  table.reserve(size);
  table.append(kTableHead).append("\n\n");
  table.append(kHeadingRow).append("\n\n");
  for (const DesignRecord* r = records; r; r = r->next) append_design_row(table, *r);
  table.append("\n");
  table.append(kTableEnd).append("\n");
  return table;
}

void CDesignData::GetField(std::string_view line, int n, std::string& out) {
  if (n < 1) n = 1;
  size_t start = 0;
  // Skips n - 1 bars. In "a|b|c", n = 2 moves start to 2 and gives "b"; n = 4 finds no third bar
  // and gives an empty text.
  for (int i = 1; i < n; ++i) {
    size_t bar = line.find('|', start);
    if (bar == std::string_view::npos) {
      out.clear();
      return;
    }
    start = bar + 1;
  }
  size_t end = line.find('|', start);
  out.assign(line.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                             : end - start));
}

}  // namespace repgen
