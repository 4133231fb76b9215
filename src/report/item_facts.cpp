/*
 * Cuts item names at a fixed length, reads an item's attributes by name, and asks the stores
 * whether a block or an item has data to show. The has_ functions put the store in use for the
 * length of their own queries. block_in_store leaves that to its caller, which can keep the same
 * bracket open while it writes the table.
 */
#include "report/item_facts.h"

#include "host/store_reads.h"
#include "host/store_use.h"

namespace repgen {

namespace {

constexpr std::size_t kItemCodeLength = 14;

// An attribute of the item: empty when it is missing.
std::string item_attribute(std::string_view itemStore, std::string_view item,
                           std::string_view attribute) {
  std::string text;
  host::read_attribute(itemStore, item, attribute, text);
  return text;
}

}  // namespace

std::string_view item_code(std::string_view item) { return item.substr(0, kItemCodeLength); }

std::string_view after_item_code(std::string_view text) {
  // substr throws when its start lies past the end, so short texts are caught first: 20 characters
  // give the last 6, 14 give an empty view.
  return text.size() > kItemCodeLength ? text.substr(kItemCodeLength) : std::string_view();
}

std::string item_display_name(std::string_view itemStore, std::string_view item) {
  std::string displayName = item_attribute(itemStore, item, "Display Name");
  if (displayName.empty()) displayName = item;
  return displayName;
}

std::string item_block(std::string_view itemStore, std::string_view item) {
  return item_attribute(itemStore, item, "Type");
}

std::string item_summary_text(std::string_view itemStore, std::string_view item) {
  return item_attribute(itemStore, item, "SUMMARY COSTS");
}

OwnedList process_data_excluded() { return make_list({""}); }

OwnedList sizing_data_excluded() {
  return make_list({"_", "Display Name", "Direct Costs", "Title", "cards", "Sizer mode",
                    "Updated Utility file"});
}

bool block_in_store(const char* processStore, const std::string& block) {
  return *processStore && !block.empty() && host::has_object(processStore, block);
}

bool has_process_data(const char* processStore, const std::string& block) {
  // Comes before the bracket and the test, since block_in_store dereferences the pointer.
  if (!processStore) return false;
  const host::StoreInUse inUse(processStore);
  return block_in_store(processStore, block);
}

bool has_sizing_data(std::string_view sizingStore, std::string_view item) {
  const host::StoreInUse inUse(sizingStore);
  return host::has_object(sizingStore, item) && host::has_attributes(sizingStore, item);
}

}  // namespace repgen
