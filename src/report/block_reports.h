// The follow-up reports of a multi-item report: for each block whose process
// data the items showed, a single-object report of what the block names
// (typically its streams) into the companion file.
#pragma once

#include "host/host_list.h"
#include "template/report_output.h"

namespace repgen {

// blocks: one entry per item whose process data was shown, in item order (a
// block shared by items is listed once per item). The report of entry 0 has
// the template's appendix heading line; no report has the trailer. With
// append, a block in gReportedBlocks is skipped; every block reported joins
// gReportedBlocks. Writes only to companion, which the caller checks; the
// reports' results and end lines are not used.
void write_block_reports(ReportOutput& companion, const char* processStore,
                         const char* templatePath, int append, const host::List* blocks);

}  // namespace repgen
