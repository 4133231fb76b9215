// What the multi-item report reads of an item to write its title lines and
// to decide which sections it has, and the settings of its two attribute
// tables. The report and the data walk of the estimate's workbook both go by
// these, so that the two show the same.
#pragma once

#include <string>
#include <string_view>

#include "report/owned_list.h"

namespace repgen {

// Characters 1 to 14 of an item name are the item's code (the whole name
// when it is shorter).
std::string_view item_code(std::string_view item);
// A name or display name from its 15th character: empty when it has 14
// characters or fewer.
std::string_view after_item_code(std::string_view text);

// The item's "Display Name", or the item name when that is empty.
std::string item_display_name(std::string_view itemStore, std::string_view item);
// The item's block: its "Type", empty when it has none.
std::string item_block(std::string_view itemStore, std::string_view item);
// The item's summary-cost text: its "SUMMARY COSTS", empty when it has none.
std::string item_summary_text(std::string_view itemStore, std::string_view item);

// Whether the process store knows the item's block; asked inside the
// store's in-use bracket (host::StoreInUse). processStore is not null.
bool block_in_store(const char* processStore, const std::string& block);
// The item has a process-data section. A null store is not asked at all.
bool has_process_data(const char* processStore, const std::string& block);
// The item has a sizing-data section.
bool has_sizing_data(std::string_view sizingStore, std::string_view item);

// New lists of the attribute names that the two tables of an item leave
// out (their labels are kProcessDataLabel and kSizingDataLabel), one each.
OwnedList process_data_excluded();
OwnedList sizing_data_excluded();

}  // namespace repgen
