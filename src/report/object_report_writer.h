// The single-object report as a step of a larger report: it writes into a
// stream that its caller owns and judges.
#pragma once

#include <string>
#include <string_view>

#include "host/host_list.h"
#include "template/report_output.h"
#include "template/report_template.h"

namespace repgen {

// The template's heading, then, when objectName names anything, the
// appendix heading line (appendixHeader nonzero), the tables of the objects
// it names and the trailer (trailer nonzero). 1 when the store has the
// object; 0 when it has not (or storeName is empty). Neither
// flushes nor checks the stream. A caller that writes many reports of one
// store passes the store's "stream_list", loaded once, as streamList;
// otherwise each report loads it.
int write_object_report(ReportOutput& file, std::string_view storeName,
                        std::string_view objectName, const char* templatePath,
                        int appendixHeader, int trailer,
                        const host::List* streamList = nullptr);

// The same with a template record made for the template's path that the
// caller keeps from report to report, as a multi-item report does for its
// follow-up reports: each report reads the template into it anew, and the
// slots keep their room. excluded, when given, is a list of the one name
// "_" (which the tables leave out) that the caller keeps as well.
int write_object_report(ReportOutput& file, std::string_view storeName,
                        std::string_view objectName, CReportTemplate& keptTemplate,
                        int appendixHeader, int trailer, const host::List* streamList,
                        const host::List* excluded = nullptr);

// Whether the store has the object, asked between the store's opening and
// closing calls: the single-object report asks before it writes a byte.
bool object_exists(std::string_view storeName, std::string_view objectName);

}  // namespace repgen
