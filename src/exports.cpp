// The C interface of librepgen: thin wrappers that turn null texts into
// empty ones, check the caller's handles, and call the library's own
// functions.
#include "repgen/repgen.h"

#include <cstring>
#include <string>

#include "host/host_list.h"
#include "host/host_table.h"
#include "host/messages.h"
#include "repgen/repgen_host.h"
#include "project/project.h"
#include "report/many_report.h"
#include "report/object_report.h"
#include "report/report_state.h"
#include "report/terminate_report.h"
#include "tables/value_rules.h"
#include "template/report_output.h"

namespace {
std::string_view text_of(const char* text) { return text ? std::string_view(text) : std::string_view(); }
const char* path_of(const char* text) { return text ? text : ""; }

// The message of the last failed project load or host installation.
struct LastError {
  bool installing = false;  // the last of them was repgen_use_host
  std::string installError;
};
LastError& last_error() {
  static LastError error;
  return error;
}

// A call of the host may not start or change a report, or the host: refused
// with a message, the export then gives 0.
bool refused_in_host_call(const char* function) {
  if (!host::in_host_call()) return false;
  host::m_printf(std::string(function) + " was called from inside a call of the host; refused");
  return true;
}
}  // namespace

extern "C" {

repgen_list* list2_create(void) { return host::list2_create(); }

int list2_append_to_end(repgen_list* list, const char* text, long long value) {
  if (!list) return 0;
  return host::list2_append_to_end(list, text_of(text), value);
}

int list2_length(repgen_list* list) { return host::list2_length(list); }

const char* list2_get_item(repgen_list* list, int index, long long* value) {
  return host::list2_get_item(list, index, value);
}

void list2_delete(repgen_list* list) { host::list2_delete(list); }

int repgen_host_load_project(const char* path) {
  if (refused_in_host_call("repgen_host_load_project")) return 0;
  last_error().installing = false;
  return host::load_project(std::string(text_of(path))) ? 1 : 0;
}

const char* repgen_host_last_error(void) {
  const LastError& e = last_error();
  return e.installing ? e.installError.c_str() : host::last_load_error().c_str();
}

void repgen_host_reset(void) {
  if (refused_in_host_call("repgen_host_reset")) return;
  host::reset_host();
}

void repgen_host_set_message_handler(void (*handler)(const char* text, void* user), void* user) {
  if (refused_in_host_call("repgen_host_set_message_handler")) return;
  host::set_message_handler(handler, user);
}

int repgen_use_host(const struct repgen_host* table, void* context) {
  if (refused_in_host_call("repgen_use_host")) return 0;
  LastError& e = last_error();
  e.installing = true;
  return host::use_host(table, context, e.installError) ? 1 : 0;
}

const struct repgen_host* repgen_json_host(void) { return &host::json_host_table(); }

int repgen_text_set(repgen_text* sink, const char* bytes, size_t length) {
  return host::set_text(sink, bytes, length);
}

int repgen_attribute_add(repgen_attributes* sink, const char* name, size_t name_length,
                         const char* value, size_t value_length) {
  return host::add_attribute(sink, name, name_length, value, value_length);
}

int rep_gen_report_object_htm(FILE* file, const char* storeName, const char* objectName,
                              const char* templatePath, int appendixHeader, int trailer) {
  if (!file || refused_in_host_call("rep_gen_report_object_htm")) return 0;
  repgen::ReportOutput out(file);
  return repgen::rep_gen_report_object_htm(out, text_of(storeName), text_of(objectName),
                                           path_of(templatePath), appendixHeader, trailer);
}

int wrap_rep_gen_report_object_htm(const char* reportPath, const char* storeName,
                                   const char* objectName, const char* templatePath,
                                   int appendixHeader) {
  if (refused_in_host_call("wrap_rep_gen_report_object_htm")) return 0;
  return repgen::wrap_rep_gen_report_object_htm(text_of(reportPath), text_of(storeName),
                                                text_of(objectName), path_of(templatePath),
                                                appendixHeader);
}

int rep_gen_html_report_many(const char* itemStore, repgen_list* items, const char* processStore,
                             const char* sizingStore, const char* reportPath, int append,
                             int makeLinks, const char* templatePath, const char* projectName,
                             const char* scenarioName, const char* costsReportDir) {
  if (!items || refused_in_host_call("rep_gen_html_report_many")) return 0;
  return repgen::rep_gen_html_report_many(text_of(itemStore), items, processStore,
                                          text_of(sizingStore), text_of(reportPath), append,
                                          makeLinks, path_of(templatePath), text_of(projectName),
                                          text_of(scenarioName), text_of(costsReportDir));
}

int rep_gen_terminate_report(const char* reportPath) {
  if (refused_in_host_call("rep_gen_terminate_report")) return 0;
  return repgen::rep_gen_terminate_report(text_of(reportPath));
}

repgen_list* tav_gDone_obj_list_create(void) {
  if (refused_in_host_call("tav_gDone_obj_list_create")) return nullptr;
  return repgen::tav_gDone_obj_list_create();
}

void tav_gDone_obj_list_delete(void) {
  if (refused_in_host_call("tav_gDone_obj_list_delete")) return;
  repgen::tav_gDone_obj_list_delete();
}

int TavUtilTrimValue(const char* name, char* value, char* unit) {
  if (!value || !unit) return 0;
  const repgen::ValueShape shape = repgen::value_shape_of(text_of(name));
  // "object name" and message names leave both texts as the caller had them.
  if (shape == repgen::ValueShape::kHidden) return 0;
  if (shape == repgen::ValueShape::kWhole) return 1;
  std::string v(value), u;
  int shown = repgen::trim_value_as(shape, v, u);
  // The value is only ever shortened or has its line feeds turned into
  // commas, so it fits where it was; the unit is at most 254 characters.
  std::memcpy(value, v.c_str(), v.size() + 1);
  std::memcpy(unit, u.c_str(), u.size() + 1);
  return shown;
}

int TavUtilTrimSlot(char* name, int width) {
  if (!name) return 0;
  std::string n(name);
  int result = repgen::TavUtilTrimSlot(n, width);
  std::memcpy(name, n.c_str(), n.size() + 1);
  return result;
}

int TavUtilIsDouble(const char* text, double* number) {
  double ignored = 0;
  return repgen::TavUtilIsDouble(text_of(text), number ? number : &ignored);
}

}  // extern "C"
