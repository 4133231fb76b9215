// rep_gen_object_tables: for each object not reported before, a heading, a
// table with one row per shown attribute, and the object's message sections.
//
// The done-object list that the caller passes is read before each object and
// extended after it: an object it holds is skipped, and each object written
// is added.
#pragma once

#include <string_view>

#include "host/host_list.h"
#include "template/report_output.h"
#include "template/report_template.h"

namespace repgen {

// labels: entry i belongs to object i; "Process Data" and "Sizing Data" select
// the process and sizing modes (no heading; sizing filter). A null list acts as
// an empty one; a null doneObjects skips nothing and records nothing. Always
// returns 1.
int rep_gen_object_tables(ReportOutput& file, std::string_view storeName,
                          const host::List* objectNames, CReportTemplate& reportTemplate,
                          int makeLinks, const host::List* excludedNames,
                          const host::List* labels, host::List* doneObjects);

}  // namespace repgen
