/*
 * Ties the library's done-object list and a host item list to the lifetimes of C++ objects, and
 * routes library messages to standard error.
 */
#include "cli/report_run.h"

#include <cstdio>

#include "base/native_path.h"
#include "host/messages.h"
#include "report/report_state.h"

namespace repgen::cli {

ReportRun::ReportRun() { tav_gDone_obj_list_create(); }

ReportRun::~ReportRun() { tav_gDone_obj_list_delete(); }

// Texts are appended in the order given, so the library receives the items in report order.
HostList::HostList(const std::vector<std::string>& texts) : list_(host::list2_create()) {
  for (const std::string& text : texts) host::list2_append_to_end(list_, text, 0);
}

HostList::~HostList() { host::list2_delete(list_); }

namespace {
void to_stderr(const char* text, void*) { std::fprintf(stderr, "repgen: %s\n", text); }
}  // namespace

void show_library_messages_on_stderr() { host::set_message_handler(&to_stderr, nullptr); }

}  // namespace repgen::cli
