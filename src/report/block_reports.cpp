#include "report/block_reports.h"

#include <string>

#include "host/store_reads.h"
#include "report/object_report_writer.h"
#include "report/owned_list.h"
#include "report/report_state.h"
#include "template/report_template.h"

namespace repgen {

void write_block_reports(ReportOutput& companion, const char* processStore,
                         const char* templatePath, int append, const host::List* blocks) {
  host::List* reported = reported_blocks();
  const int count = host::list2_length(blocks);
  if (count == 0) return;
  const std::string store = processStore ? processStore : "";
  // One list of the store's streams serves every report: loading it for each
  // block would cost the whole list once per block.
  const OwnedList streams(host::load_stored_list(store, "stream_list"));
  // One template record for all of them, filled anew by each.
  CReportTemplate keptTemplate(templatePath);
  const OwnedList excluded = make_list({"_"});
  for (int j = 0; j < count; ++j) {
    const char* entry = host::list2_get_item(blocks, j, nullptr);
    const std::string block = entry ? entry : "";
    if (append && host::list2_member(reported, block)) continue;
    host::list2_append_to_end(reported, block, 0);
    write_object_report(companion, store, block, keptTemplate, j == 0 ? 1 : 0, 0, streams.get(),
                        excluded.get());
  }
}

}  // namespace repgen
