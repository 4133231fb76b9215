// One item's part of a multi-item report, after its title lines: excerpts of
// its costs report file, a link line for each section it has, the sections
// (process data of its block, sizing data, design data, summary costs), and
// a closing "<BR><BR>". Everything goes to the companion file.
#pragma once

#include <string>
#include <string_view>

#include "base/file_reading.h"
#include "host/host_list.h"
#include "report/owned_list.h"
#include "template/report_output.h"
#include "template/report_template.h"

namespace repgen {

// What every item's process data and sizing data tables are given: the
// names they leave out and their labels, the same for every item.
struct ItemTableLists {
  ItemTableLists();
  OwnedList processExcluded;
  OwnedList processLabels;
  OwnedList sizingExcluded;
  OwnedList sizingLabels;
};

// The anchors of one item's part: the item's own and its sections', made
// for each item in turn in the room the item before left.
struct ItemAnchors {
  std::string item, process, sizing, design, summary;
};

// What every item of one report shares. The report owns all of it; the
// block list gets the block of every item whose process data is shown.
struct ItemReport {
  ReportOutput& companion;
  CReportTemplate& reportTemplate;
  std::string_view itemStore;
  const char* processStore;  // null or empty: no item has process data
  std::string_view sizingStore;
  int makeLinks;
  std::string_view costsReportDir;
  std::string_view anchorEnding;  // "_" and the project name with underscores
  host::List* blocks;
  std::string filled;  // each filled template line in turn, its room kept
  ItemTableLists tables;
  host::ReadRoom costsText;  // each item's costs report file in turn
  ItemAnchors anchors;
  std::string costsPath;  // each item's costs report file's path in turn
};

// itemAnchorName: the item name with its spaces turned into underscores.
void write_item_sections(ItemReport& report, std::string_view item,
                         std::string_view itemAnchorName);

}  // namespace repgen
