// The multi-item report: a main file with the template's heading and a table
// of contents, and a companion file with each item's sections, joined later
// by the terminate step.
#pragma once

#include <string_view>

#include "host/host_list.h"

namespace repgen {

int rep_gen_html_report_many(std::string_view itemStore, const host::List* items,
                             const char* processStore, std::string_view sizingStore,
                             std::string_view reportPath, int append, int makeLinks,
                             const char* templatePath, std::string_view projectName,
                             std::string_view scenarioName, std::string_view costsReportDir);

}  // namespace repgen
