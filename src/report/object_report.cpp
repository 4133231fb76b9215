#include "report/object_report.h"

#include <cstdio>

#include "host/host_table.h"
#include "host/messages.h"
#include "host/store_reads.h"
#include "report/file_rollback.h"
#include "report/object_references.h"
#include "report/object_report_writer.h"
#include "report/owned_list.h"
#include "report/report_failure.h"
#include "report/report_file.h"
#include "report/report_state.h"
#include "tables/object_tables.h"
#include "template/report_template.h"
#include "template/template_parser.h"

namespace repgen {

namespace {

constexpr std::string_view kOutOfMemoryMessage = "Not enough memory for the report";

// excluded: a list of the one name "_" that the tables leave out, or null
// to make one.
void write_reference_tables(ReportOutput& file, std::string_view storeName,
                            std::string_view objectName, CReportTemplate& reportTemplate,
                            int appendixHeader, int trailer, const host::List* streamList,
                            const host::List* excluded) {
  const ObjectReferences references(storeName, objectName, streamList);
  if (references.empty()) return;
  if (appendixHeader) file.write_line(reportTemplate.AppendixHeaderLine());
  OwnedList ownExcluded;
  if (!excluded) {
    ownExcluded = make_list({"_"});
    excluded = ownExcluded.get();
  }
  rep_gen_object_tables(file, storeName, references.objects(), reportTemplate, 0, excluded,
                        references.labels(), done_obj_list());
  if (trailer) file.write_line(reportTemplate.Trailer());
}

// The end of an export that wrote a report: a failed call of the host, then
// a failed write, is reported once and fails the call (the objects it added
// to the done-object list are taken off again).
int finish_report(const host::HostReport& hostCalls, const ReportListsMark& listsBefore,
                  bool written, int found) {
  if (hostCalls.failed()) {
    listsBefore.restore();
    host::m_printf(hostCalls.message());
    return 0;
  }
  if (!written) {
    host::m_printf(kWriteFailedMessage);
    return 0;
  }
  return found;
}

// What follows the template's heading.
int write_object_part(ReportOutput& file, std::string_view storeName,
                      std::string_view objectName, CReportTemplate& reportTemplate,
                      int appendixHeader, int trailer, const host::List* streamList,
                      const host::List* excluded = nullptr) {
  host::mark_store_reads(storeName);
  if (storeName.empty() || !host::has_object(storeName, objectName)) {
    host::end_store_reads(storeName);
    return 0;
  }
  write_reference_tables(file, storeName, objectName, reportTemplate, appendixHeader, trailer,
                         streamList, excluded);
  host::end_store_reads(storeName);
  return 1;
}

}  // namespace

int write_object_report(ReportOutput& file, std::string_view storeName,
                        std::string_view objectName, const char* templatePath,
                        int appendixHeader, int trailer, const host::List* streamList) {
  CReportTemplate reportTemplate(templatePath);
  rep_gen_read_template(reportTemplate, file);
  return write_object_part(file, storeName, objectName, reportTemplate, appendixHeader, trailer,
                           streamList);
}

int write_object_report(ReportOutput& file, std::string_view storeName,
                        std::string_view objectName, CReportTemplate& keptTemplate,
                        int appendixHeader, int trailer, const host::List* streamList,
                        const host::List* excluded) {
  if (rep_gen_read_template(keptTemplate, file))
    return write_object_part(file, storeName, objectName, keptTemplate, appendixHeader, trailer,
                             streamList, excluded);
  // A template that cannot be read leaves a new record's slots empty.
  CReportTemplate unread(nullptr);
  return write_object_part(file, storeName, objectName, unread, appendixHeader, trailer,
                           streamList, excluded);
}

bool object_exists(std::string_view storeName, std::string_view objectName) {
  host::mark_store_reads(storeName);
  const bool found = !storeName.empty() && host::has_object(storeName, objectName);
  host::end_store_reads(storeName);
  return found;
}

int rep_gen_report_object_htm(ReportOutput& file, std::string_view storeName,
                              std::string_view objectName, const char* templatePath,
                              int appendixHeader, int trailer) {
  if (!file.file()) return 0;
  const host::HostReport hostCalls;
  const ReportListsMark listsBefore;
  // An object that is not there leaves the caller's stream untouched.
  if (!object_exists(storeName, objectName)) return finish_report(hostCalls, listsBefore, true, 0);
  try {
    const int found = write_object_report(file, storeName, objectName, templatePath,
                                          appendixHeader, trailer);
    // The caller's stream may still hold the report in its buffer: a write
    // that cannot be done must fail now, while the call can say so.
    file.flush();
    std::fflush(file.file());
    return finish_report(hostCalls, listsBefore, !file.failed(), found);
  } catch (...) {
    // What reached the caller's stream stays: the call cannot take it back.
    listsBefore.restore();
    host::m_printf(failure_message(kOutOfMemoryMessage));
    return 0;
  }
}

int wrap_rep_gen_report_object_htm(std::string_view reportPath, std::string_view storeName,
                                   std::string_view objectName, const char* templatePath,
                                   int appendixHeader) {
  const std::string path(reportPath);
  const host::HostReport hostCalls;
  const ReportListsMark listsBefore;
  // An object that is not there leaves any file at the path as it was.
  if (!object_exists(storeName, objectName)) return finish_report(hostCalls, listsBefore, true, 0);
  // A report that cannot be written whole leaves no half report behind, as
  // the multi-item report does not.
  const FileRollback before(path, false);
  ReportFile report;
  if (!report.open(path, "w", templatePath)) {
    host::m_printf("Can't open writer file");
    return 0;
  }
  try {
    report.give_buffer(kReportFileBuffer);
    const int found = write_object_report(report.out(), storeName, objectName, templatePath,
                                          appendixHeader, 1);
    const int result = finish_report(hostCalls, listsBefore, report.close(), found);
    if (!result) before.restore();
    return result;
  } catch (...) {
    const std::string message = failure_message(kOutOfMemoryMessage);
    report.close();
    before.restore();
    listsBefore.restore();
    host::m_printf(message);
    return 0;
  }
}

}  // namespace repgen
