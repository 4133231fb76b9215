// The multi-item report writes two files at once: the main file (first line,
// the template's heading, the project line, one link line per item and the
// end line of that list) and the companion file beside it (separator,
// source and scenario lines, then each item's title lines and sections, then
// the follow-up block reports). The terminate step later appends the
// companion file to the main file, so that the links point further down the
// same document.
//
// A call either writes its part whole or leaves both files as they were
// before it: a refused call opens nothing, and a call that fails after
// opening cuts files it appended to back to their earlier sizes and removes
// files it created or emptied.
#include "report/many_report.h"

#include <string>

#include "base/watched_file.h"
#include "host/host_table.h"
#include "host/messages.h"
#include "host/store_reads.h"
#include "host/text_utils.h"
#include "report/block_reports.h"
#include "report/file_rollback.h"
#include "report/item_facts.h"
#include "report/item_sections.h"
#include "report/owned_list.h"
#include "report/report_failure.h"
#include "report/report_file.h"
#include "report/report_state.h"
#include "report/terminate_report.h"
#include "template/marker.h"
#include "template/report_template.h"
#include "template/template_parser.h"

namespace repgen {

namespace {

std::string with_underscores(std::string_view name) {
  std::string out;
  host::change_space_to_uscore(name, out);
  return out;
}

std::string in_capitals(std::string_view text) {
  std::string out(text);
  host::make_str_upper(out);
  return out;
}

// A fresh report gets the first line and the template's heading; a report
// that appends only reads the template's slots, so that its lines are filled
// as the first call's were.
void write_heading(ReportFile& mainFile, ReportFile& companion,
                   CReportTemplate& reportTemplate, int append, int itemCount) {
  if (!append) {
    mainFile.out().write_line(itemCount == 1 ? "<! TAV ONE FILE>" : "<! TAV MANY FILE>");
    rep_gen_read_template(reportTemplate, mainFile.out());
  } else {
    ReportOutput nowhere(nullptr);
    rep_gen_read_template(reportTemplate, nowhere);
  }
  companion.out().write_text("<BR><BR><HR><BR><BR>");
}

void write_project_lines(ReportFile& mainFile, ReportFile& companion,
                         CReportTemplate& reportTemplate, std::string_view projectName,
                         std::string_view scenarioName) {
  const std::string source = in_capitals(projectName);
  const std::string scenario = in_capitals(scenarioName);
  companion.out().write_line(fill_first_occurrences(reportTemplate.SourceLine(), {{"_SOURCE_", source}}));
  companion.out().write_line(
      fill_first_occurrences(reportTemplate.ScenarioLine(), {{"_SCENARIO_", scenario}}));
  mainFile.out().write_line(fill_first_occurrences(reportTemplate.PrStartLine(),
                                      {{"_PROJNAME_", projectName},
                                       {"_SCENARIONAME_", scenarioName}}));
}

// The item's link line in the main file and its title lines in the
// companion file, then its sections.
void write_item(ReportFile& mainFile, ItemReport& report, std::string_view item) {
  const std::string anchorName = with_underscores(item);
  std::string& anchor = report.anchors.item;
  anchor.assign(anchorName);
  anchor += report.anchorEnding;
  const std::string displayName = item_display_name(report.itemStore, item);
  const std::string_view shownDisplayName = after_item_code(displayName);
  const std::string_view itemCode = item_code(item);

  CReportTemplate& slots = report.reportTemplate;
  std::string& filled = report.filled;
  fill_first_occurrences(filled, slots.ToItemLine(),
                         {{"_DEST_ITEM_", anchor}, {"_TO_ITEM_", shownDisplayName}});
  mainFile.out().write_text(filled);
  fill_first_occurrences(filled, slots.DisplayNameLine(),
                         {{"_DISPLAY_NAME_", shownDisplayName}, {"_AT_ITEM_", anchor}});
  report.companion.write_line(filled);
  fill_first_occurrences(filled, slots.ItemCodeLine(), {{"_ITEM_CODE_", itemCode}});
  report.companion.write_line(filled);
  fill_first_occurrences(filled, slots.ItemNameLine(), {{"_ITEM_NAME_", after_item_code(item)}});
  report.companion.write_line(filled);

  write_item_sections(report, item, anchorName);
}

}  // namespace

int rep_gen_html_report_many(std::string_view itemStore, const host::List* items,
                             const char* processStore, std::string_view sizingStore,
                             std::string_view reportPath, int append, int makeLinks,
                             const char* templatePath, std::string_view projectName,
                             std::string_view scenarioName, std::string_view costsReportDir) {
  if (!items) return 0;
  const char* mode = append ? "a" : "w";
  const std::string mainPath(reportPath);
  const std::string companionPath = companion_path(reportPath);

  // Refused before anything is opened, so that a refused call leaves no file.
  if (!ReportFile::may_write(companionPath, templatePath)) {
    host::m_printf("Unable to open file. RG-301");
    return 0;
  }
  if (!ReportFile::may_write(mainPath, templatePath)) {
    host::m_printf("Unable to open file. RG-302");
    return 0;
  }

  // A call that fails after opening its files leaves them as they were: a
  // report that appends is cut back to where it ended, a new one goes. The
  // lists of what was written forget the call's objects and blocks with them.
  // A call of the host that fails fails the report the same way.
  const host::HostReport hostCalls;
  // The template and the design data file are read once for the report, as
  // one version of each, however many items and blocks ask for them.
  const host::InputsReadOnce inputsReadOnce;
  const FileRollback companionBefore(companionPath, append);
  const FileRollback mainBefore(mainPath, append);
  const ReportListsMark listsBefore;
  ReportFile companion;
  ReportFile mainFile;
  bool mainOpened = false;
  const auto fail = [&](std::string_view message) {
    companion.close();
    mainFile.close();
    companionBefore.restore();
    if (mainOpened) mainBefore.restore();
    listsBefore.restore();
    host::m_printf(message);
    return 0;
  };
  if (!companion.open(companionPath, mode, templatePath)) {
    host::m_printf("Unable to open file. RG-301");
    return 0;
  }
  // From here on, whatever ends the call early (a lack of memory, an input
  // that cannot be opened) goes the way of every failure.
  try {
    CReportTemplate reportTemplate(templatePath);
    if (!mainFile.open(mainPath, mode, templatePath)) return fail("Unable to open file. RG-302");
    mainOpened = true;
    // The working memory of the call: the two files' buffers.
    if (!companion.give_buffer(kReportFileBuffer) || !mainFile.give_buffer(kReportFileBuffer))
      return fail("Out of Memory. RG-315");

    const int itemCount = host::list2_length(items);
    const OwnedList blocks(host::list2_create());
    write_heading(mainFile, companion, reportTemplate, append, itemCount);
    write_project_lines(mainFile, companion, reportTemplate, projectName, scenarioName);

    const std::string anchorEnding = "_" + with_underscores(projectName);
    ItemReport report{companion.out(), reportTemplate, itemStore,      processStore, sizingStore,
                      makeLinks,       costsReportDir, anchorEnding, blocks.get(), {},
                      {},              {},           {},           {}};
    for (int i = 0; i < itemCount && !hostCalls.failed(); ++i) {
      const char* item = host::list2_get_item(items, i, nullptr);
      write_item(mainFile, report, item ? item : "");
    }

    mainFile.out().write_text(reportTemplate.PrEndLine());
    if (makeLinks && !hostCalls.failed())
      write_block_reports(companion.out(), processStore, templatePath, append, blocks.get());

    host::mark_store_reads(itemStore);
    const bool companionWritten = companion.close();
    const bool mainWritten = mainFile.close();
    if (hostCalls.failed()) return fail(hostCalls.message());
    if (!companionWritten || !mainWritten) return fail(kWriteFailedMessage);
    keep_items_end_line(mainPath, reportTemplate.ItEndLine());
    return 1;
  } catch (...) {
    return fail(failure_message("Out of Memory. RG-315"));
  }
}

}  // namespace repgen
