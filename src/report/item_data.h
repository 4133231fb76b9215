// What the multi-item report shows of each item, as data instead of HTML:
// the texts of its title lines, the rows of its process-data and sizing-data
// tables, its design data records and its summary costs. The walk goes by
// the report's own rules (the same section conditions, row filters, value
// rules and display names), so that what it gives is what the report shows.
//
// Rows carry no links: a value that the report shows as links to the
// objects it names gives the display names that the links show. The message
// sections after a table are not rows and are left out.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "costs/design_data.h"
#include "costs/summary_costs.h"
#include "report/owned_list.h"

namespace repgen {

// The texts of an item's title lines.
struct ItemTitles {
  std::string_view item;         // the item name
  std::string_view code;         // its first 14 characters
  std::string_view name;         // the item name from its 15th character
  std::string_view displayName;  // the display name from its 15th character
};

// One shown row of an attribute table: the object (the block, or the item),
// the attribute's name as the row shows it but without its line breaks, the
// value cell's text and the unit cell's text. A listed value names streams:
// their display names, joined by ",".
struct ShownRow {
  std::string_view object;
  std::string_view name;
  std::string_view value;
  std::string_view unit;
  bool listed = false;
};

// Receives the data of one item, in the order in which the report shows it.
// Texts are valid for the call only.
class ItemDataVisitor {
public:
  virtual ~ItemDataVisitor() = default;
  virtual void titles(const ItemTitles& titles) = 0;
  virtual void process_row(const ShownRow& row) = 0;
  virtual void sizing_row(const ShownRow& row) = 0;
  virtual void design_row(std::string_view item, const DesignRowTexts& row) = 0;
  // Only for an item with a summary-cost text.
  virtual void summary_costs(std::string_view item, const CSummaryCosts& costs) = 0;
};

// Walks the items of one report, in report order. Like the report, it shows
// an object's table once: the table of a block that several items share
// comes with the first of them. The design data file is read from the
// current directory, as the report reads it.
class ItemDataWalk {
public:
  // processStore null or empty: no item has process data.
  ItemDataWalk(std::string_view itemStore, const char* processStore,
               std::string_view sizingStore);

  void walk(std::string_view item, ItemDataVisitor& visitor);

private:
  // Calls row for each row of the object's table, unless it was shown before.
  template <class Row>
  void table_rows(std::string_view store, const std::string& object, std::string_view label,
                  const OwnedList& excluded, Row row);

  std::string itemStore_;
  std::string processStore_;
  bool hasProcessStore_;
  std::string sizingStore_;
  // Object names compared as the done-object list compares them, ignoring
  // ASCII letter case.
  struct FoldLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::set<std::string, FoldLess> shown_;
  std::string name_, cell_;
};

}  // namespace repgen
