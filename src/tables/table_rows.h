// The rows of an object's attribute table, worked out apart from how they
// are written: the object's attributes in the store's order with the facts
// of their names, the row filters, and the order of the table's walks (the
// item-model row, then the stream rows, then the ordinary rows and the
// messages, each walk in the store's order). The table writer turns the rows
// into HTML; the estimate's workbook takes the same rows as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_list.h"
#include "host/object_store.h"
#include "tables/attribute_name_facts.h"
#include "tables/display_name.h"
#include "tables/value_rules.h"

namespace repgen {

// The labels of an item's process-data and sizing-data tables, which
// (exactly, letter case included) select the process and sizing modes; any
// other label is the normal mode.
inline constexpr std::string_view kProcessDataLabel = "Process Data";
inline constexpr std::string_view kSizingDataLabel = "Sizing Data";
enum class TableMode { kNormal, kProcess, kSizing };
TableMode table_mode_of(std::string_view label);

// The attributes of one object in the store's order by name, as views, with
// the facts of each name; in the sizing mode, those that the sizing filter
// keeps.
class ObjectAttributes {
public:
  // Starts with the room the last record to go had grown, when it was kept.
  ObjectAttributes();
  ~ObjectAttributes();
  ObjectAttributes(const ObjectAttributes&) = delete;
  ObjectAttributes& operator=(const ObjectAttributes&) = delete;

  // The object's attributes, narrowed by the sizing filter in the sizing mode.
  void load(std::string_view store, const std::string& objectName, TableMode mode);

  std::size_t size() const { return texts_.views.size(); }
  const host::AttributeView& operator[](std::size_t pos) const { return texts_.views[pos]; }
  const AttributeNameFacts& facts_at(std::size_t pos) const { return *facts_[pos]; }
  // The position of the "item model" attribute, or size() when there is none.
  // Of names equal but for letter case the last in name order counts.
  std::size_t item_model_position() const { return itemModel_; }
  // The positions of the attributes whose names are stream connections, in
  // order.
  const std::vector<std::size_t>& stream_positions() const { return streams_; }

private:
  host::AttributeTexts texts_;
  std::vector<const AttributeNameFacts*> facts_;
  std::size_t itemModel_ = 0;
  std::vector<std::size_t> streams_;
};

// Room for the values that the row filters change, kept from row to row.
struct RowScratch {
  std::string value, unit;
};

// The names a table leaves out, as stored (host::list2_member). A name is
// looked for in the list only when an entry has its length: names equal but
// for letter case have the same length, and most names have none of the
// entries' lengths.
class ExcludedNames {
public:
  // list (null: none) must stay as it is while the record is used.
  explicit ExcludedNames(const host::List* list);
  bool holds(std::string_view name) const {
    const bool lengthMet =
        name.size() < kLengthBits ? (lengths_ >> name.size() & 1) != 0 : longEntries_;
    return lengthMet && host::list2_member(list_, name) != 0;
  }

private:
  static constexpr std::size_t kLengthBits = 64;
  const host::List* list_;
  std::uint64_t lengths_ = 0;  // bit n: an entry of n bytes
  bool longEntries_ = false;   // an entry of kLengthBits bytes or more
};

// What the row filters leave of a shown attribute: its value and its unit.
// Both view the attribute's value where it stands, or the scratch for the
// one trim that changes characters (a stream connection's value of several
// lines, whose line feeds become commas).
struct ShownValue {
  std::string_view value;
  std::string_view unit;
};

// The row filters: what the name decides, the excluded names (as stored),
// and the value's part of TavUtilTrimValue on the value cut to its first
// 6142 characters. Empty when the attribute is not shown.
std::optional<ShownValue> shown_value(const host::AttributeView& attribute,
                                      const AttributeNameFacts& facts,
                                      const ExcludedNames& excludedNames, RowScratch& scratch);

enum class RowKind { kItemModel, kStream, kOrdinary, kMessage };

// One shown attribute of a table. value has lost its trailing blanks, but a
// message's, which goes to the message sections as the filters left it.
struct TableRow {
  RowKind kind;
  const AttributeNameFacts& facts;  // facts.shown is the name as the row shows it
  std::string_view value;
  std::string_view unit;
};

// Calls visit(const TableRow&) for each shown attribute, in the table's order.
template <class Visit>
void for_each_table_row(const ObjectAttributes& attributes, const host::List* excludedList,
                        RowScratch& scratch, Visit&& visit) {
  const ExcludedNames excludedNames(excludedList);
  const std::size_t itemModel = attributes.item_model_position();
  if (itemModel < attributes.size() && !attributes[itemModel].name.empty()) {
    const AttributeNameFacts& facts = attributes.facts_at(itemModel);
    if (const auto shown = shown_value(attributes[itemModel], facts, excludedNames, scratch))
      visit(TableRow{RowKind::kItemModel, facts, without_trailing_blanks(shown->value),
                     shown->unit});
  }
  for (const std::size_t pos : attributes.stream_positions()) {
    if (pos == itemModel || attributes[pos].name.empty()) continue;
    const AttributeNameFacts& facts = attributes.facts_at(pos);
    if (const auto shown = shown_value(attributes[pos], facts, excludedNames, scratch))
      visit(TableRow{RowKind::kStream, facts, without_trailing_blanks(shown->value), shown->unit});
  }
  for (std::size_t pos = 0; pos < attributes.size(); ++pos) {
    if (pos == itemModel) continue;
    const AttributeNameFacts& facts = attributes.facts_at(pos);
    if (facts.stream || facts.described) continue;
    const auto shown = shown_value(attributes[pos], facts, excludedNames, scratch);
    if (!shown) continue;
    if (facts.message)
      visit(TableRow{RowKind::kMessage, facts, shown->value, shown->unit});
    else
      visit(TableRow{RowKind::kOrdinary, facts, without_trailing_blanks(shown->value),
                     shown->unit});
  }
}

// The value cell of a row that is no link: the item model's value as it
// stands; the display form of a stream connection's value; the display form
// of an ordinary value, cut to its first 254 characters. It views the value,
// a display name, or scratch.
// Inline: it is asked for every value cell.
inline std::string_view plain_value_cell(RowKind kind, std::string_view value,
                                         std::string& scratch) {
  // The value cell of an ordinary row that is no link holds at most this many.
  constexpr std::size_t kCellCut = 254;
  switch (kind) {
    case RowKind::kItemModel:
    case RowKind::kMessage:
      return value;
    case RowKind::kStream:
      return display_name_view(value, scratch);
    case RowKind::kOrdinary:
      break;
  }
  return display_name_view(value, scratch).substr(0, kCellCut);
}

}  // namespace repgen
