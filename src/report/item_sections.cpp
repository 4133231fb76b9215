/*
 * Writes one item's part of a multi-item report to the companion output. Link lines come first,
 * for process data, sizing data, design data and summary costs as far as the item has them; the
 * sections follow in the same order. Link line and heading are filled from one Section, so both
 * carry the same anchor. Excerpts of the item's costs report file go before the link lines, after
 * them and at the end. The ItemReport carries the stores, the template, the output and strings
 * that are refilled from use to use.
 */
#include "report/item_sections.h"

#include <string>

#include "costs/design_data.h"
#include "costs/summary_costs.h"
#include "host/store_reads.h"
#include "host/store_use.h"
#include "host/text_utils.h"
#include "report/costs_report_excerpts.h"
#include "report/item_facts.h"
#include "report/owned_list.h"
#include "report/report_state.h"
#include "tables/display_name.h"
#include "tables/object_tables.h"
#include "tables/table_rows.h"
#include "template/marker.h"

namespace repgen {

namespace {

struct Section {
  // A view into one of the strings of report.anchors, so it holds only until that string is filled
  // for another item.
  std::string_view anchor;
  std::string_view linkTitle;  // "_PROCSIZ_" of the link line
};

// Makes anchor the prefix, the name and the report's anchor ending.
std::string_view anchor_of(std::string& anchor, const ItemReport& report,
                           std::string_view prefix, std::string_view name) {
  anchor.assign(prefix);
  anchor += name;
  anchor += report.anchorEnding;
  return anchor;
}

void write_link_line(ItemReport& report, const Section& section) {
  // report.filled is shared with the headings, so each filled text is written out before the next
  // fill overwrites it.
  fill_first_occurrences(report.filled, report.reportTemplate.TargetTableLine(),
                         {{"_TARGET_TABLE_", section.anchor}, {"_PROCSIZ_", section.linkTitle}});
  report.companion.write_text(report.filled);
}

void write_section_heading(ItemReport& report, const Section& section,
                           std::string_view headingTitle) {
  fill_first_occurrences(report.filled, report.reportTemplate.ObjNameLine(),
                         {{"_OBJ_NAME_", section.anchor}, {"_OBJ_DISP_NAME_", headingTitle}});
  report.companion.write_text(report.filled);
}

void write_process_data(ItemReport& report, const Section& section, const std::string& block) {
  // Held until the function returns, so that the test and the table run in one bracket. The caller
  // has ruled out a null processStore.
  const host::StoreInUse inUse(report.processStore);
  if (block_in_store(report.processStore, block)) {
    // Noted for the follow-up reports, which take one entry per item whose process data was shown.
    host::list2_append_to_end(report.blocks, block, 0);
    std::string display;
    rep_gen_display_name(block, display);
    write_section_heading(report, section, "Process Data<BR>Block Name : " + display + "\n");
    const OwnedList objects = make_list({block});
    // The done-object list lets a block's table appear once in the report: a later item with the
    // same block still gets the heading above.
    rep_gen_object_tables(report.companion, report.processStore, objects.get(),
                          report.reportTemplate, report.makeLinks,
                          report.tables.processExcluded.get(), report.tables.processLabels.get(),
                          done_obj_list());
  }
}

void write_sizing_data(ItemReport& report, const Section& section, std::string_view item) {
  write_section_heading(report, section, "Sizing Data");
  const OwnedList objects = make_list({item});
  // Passes 0 where the process table passes report.makeLinks, and goes by the same done-object
  // list.
  rep_gen_object_tables(report.companion, report.sizingStore, objects.get(),
                        report.reportTemplate, 0, report.tables.sizingExcluded.get(),
                        report.tables.sizingLabels.get(), done_obj_list());
}

void write_summary_costs(ItemReport& report, const Section& section,
                         const std::string& summaryText) {
  write_section_heading(report, section, "Summary Costs");
  CSummaryCosts costs;
  costs.Parse(summaryText.c_str());
  report.companion.write_line(costs.WriteHtmlTable());
}

}  // namespace

// The lists are owned here and lent to the table writer through get(), so this object must outlive
// the calls that use them.
ItemTableLists::ItemTableLists()
    : processExcluded(process_data_excluded()),
      processLabels(make_list({kProcessDataLabel})),
      sizingExcluded(sizing_data_excluded()),
      sizingLabels(make_list({kSizingDataLabel})) {}

void write_item_sections(ItemReport& report, std::string_view item,
                         std::string_view itemAnchorName) {
  // Costs report file, read once for its three excerpts.
  CostsReportExcerpts excerpts(report.costsText);
  bool hasExcerpts = false;
  std::string costsFile;
  // Without this attribute, or when the file cannot be loaded, hasExcerpts stays false and the
  // three excerpts are left out, the detail's "<BR>" included.
  if (host::read_attribute(report.itemStore, item, "ITEM COSTS REPORT FILE", costsFile)) {
    costs_report_path(report.costsPath, report.costsReportDir, costsFile);
    hasExcerpts = excerpts.load(report.costsPath);
    if (hasExcerpts) excerpts.write_preliminary(report.companion);
  }

  const std::string block = item_block(report.itemStore, item);
  host::end_store_reads(report.itemStore);

  // The link lines, for the sections the item has.
  std::string blockAnchorName;
  // Spaces cannot stay in the anchor: block "FEED TANK" gives "proc_FEED_TANK" plus the report's
  // ending.
  host::change_space_to_uscore(block, blockAnchorName);
  // One string per section, because the four views are in use together until the last heading is
  // written.
  ItemAnchors& anchors = report.anchors;
  const Section process{anchor_of(anchors.process, report, "proc_", blockAnchorName),
                        "Process Data"};
  const Section sizing{anchor_of(anchors.sizing, report, "size_", itemAnchorName), "Sizing Data"};
  const Section design{anchor_of(anchors.design, report, "DesignData_", itemAnchorName),
                       "Design Data"};
  const Section summary{anchor_of(anchors.summary, report, "SummaryCosts_", itemAnchorName),
                        "Summary Costs"};

  if (has_process_data(report.processStore, block)) write_link_line(report, process);
  // Asked once and kept, so that the link line and the section cannot disagree.
  const bool hasSizing = has_sizing_data(report.sizingStore, item);
  if (hasSizing) write_link_line(report, sizing);
  const CDesignData designData(item);
  if (designData.HasData()) write_link_line(report, design);
  // Kept as a copy of its own, since it decides the link line here and is parsed for the table
  // further down.
  const std::string summaryText = item_summary_text(report.itemStore, item);
  if (!summaryText.empty()) write_link_line(report, summary);

  if (hasExcerpts) excerpts.write_links(report.companion);

  // The sections, in the order of their link lines.
  if (report.processStore) write_process_data(report, process, block);
  if (hasSizing) write_sizing_data(report, sizing, item);
  host::end_store_reads(report.sizingStore);
  if (designData.HasData()) {
    write_section_heading(report, design, "Design Data");
    report.companion.write_line(designData.GetHtmlTable());
  }
  if (!summaryText.empty()) write_summary_costs(report, summary, summaryText);

  if (hasExcerpts) excerpts.write_detail(report.companion);
  report.companion.write_text("<BR><BR>");
}

}  // namespace repgen
