#include "report/item_data.h"

#include "base/ascii_fold.h"
#include "host/object_store.h"
#include "host/store_use.h"
#include "report/item_facts.h"
#include "tables/table_rows.h"

namespace repgen {

namespace {

// The shown name without the line breaks that wrap it in the report: one
// line, as a cell wraps it by its own width.
void unwrapped_name(std::string_view shown, std::string& out) {
  out.assign(shown);
  for (std::size_t at; (at = out.find("\n  ")) != std::string::npos;) out.erase(at, 3);
}

}  // namespace

bool ItemDataWalk::FoldLess::operator()(const std::string& a, const std::string& b) const {
  return host::fold_compare(a, b) < 0;
}

ItemDataWalk::ItemDataWalk(std::string_view itemStore, const char* processStore,
                           std::string_view sizingStore)
    : itemStore_(itemStore),
      processStore_(processStore ? processStore : ""),
      hasProcessStore_(processStore != nullptr),
      sizingStore_(sizingStore) {}

template <class Row>
void ItemDataWalk::table_rows(std::string_view store, const std::string& object,
                              std::string_view label,
                              const OwnedList& excluded, Row row) {
  // The report's done-object list, for the tables of this walk alone.
  if (object.empty() || !shown_.insert(object).second) return;
  // Made available and not released, as the table writer does.
  host::make_store_available(store);
  ObjectAttributes attributes;
  attributes.load(store, object, table_mode_of(label));
  // The labels of an item's tables name no column profile: the unit cell is
  // the unit.
  RowScratch scratch;
  for_each_table_row(attributes, excluded.get(), scratch, [&](const TableRow& r) {
    if (r.kind == RowKind::kMessage) return;
    unwrapped_name(r.facts.shown, name_);
    const std::string_view value = plain_value_cell(r.kind, r.value, cell_);
    row(ShownRow{object, name_, value, r.unit, r.kind == RowKind::kStream});
  });
}

void ItemDataWalk::walk(std::string_view item, ItemDataVisitor& visitor) {
  const std::string displayName = item_display_name(itemStore_, item);
  visitor.titles(ItemTitles{item, item_code(item), after_item_code(item),
                            after_item_code(displayName)});

  const std::string itemName(item);
  const std::string block = item_block(itemStore_, item);
  if (hasProcessStore_) {
    const host::StoreInUse inUse(processStore_);
    if (block_in_store(processStore_.c_str(), block))
      table_rows(processStore_, block, kProcessDataLabel, process_data_excluded(),
                 [&](const ShownRow& r) { visitor.process_row(r); });
  }
  if (has_sizing_data(sizingStore_, item))
    table_rows(sizingStore_, itemName, kSizingDataLabel, sizing_data_excluded(),
               [&](const ShownRow& r) { visitor.sizing_row(r); });

  const CDesignData designData(item);
  for (const DesignRecord* r = designData.records; r; r = r->next)
    visitor.design_row(item, shown_design_texts(*r));

  const std::string summaryText = item_summary_text(itemStore_, item);
  if (!summaryText.empty()) {
    CSummaryCosts costs;
    costs.Parse(summaryText.c_str());
    visitor.summary_costs(item, costs);
  }
}

}  // namespace repgen
