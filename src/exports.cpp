// The C interface of librepgen: every export turns null texts into empty
// ones, checks the caller's handles, and calls the library's own functions
// inside a LibraryCall (one thread at a time; calls from inside a host
// callback that would change the call in progress refused). No exception
// leaves an export: each one ends in its documented failure, with the
// reason through the message handler.
#include "repgen/repgen.h"

#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "base/call_guard.h"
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

using host::LibraryCall;

std::string_view text_of(const char* text) { return text ? std::string_view(text) : std::string_view(); }
const char* path_of(const char* text) { return text ? text : ""; }

// A message that must not fail: when even the copy for the handler cannot
// be had, the text goes to standard error as it stands.
void tell(std::string_view text) noexcept {
  try {
    host::m_printf(text);
  } catch (...) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
}

void tell(const char* function, const char* what) noexcept {
  try {
    tell(std::string(function) + ": " + what);
  } catch (...) {
    tell(what);
  }
}

// The message of the last failed project load or host installation.
struct LastError {
  bool installing = false;  // the last of them was repgen_use_host
  std::string installError;
};
LastError& last_error() {
  static LastError error;
  return error;
}

// The reason an exception ended an export, said once.
void tell_exception(const char* function, const char* outOfMemory) noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    if (outOfMemory) tell(outOfMemory);
    else tell(function, "out of memory");
  } catch (const std::exception& e) {
    tell(function, e.what());
  } catch (...) {
    tell(function, "failed");
  }
}

// Runs body as one call of the library and gives its result, or failure
// when the call is refused or ends in an exception. outOfMemory is the
// message for a lack of memory where the call has one of its own.
template <class Result, class Body>
Result guarded(const char* function, LibraryCall::Kind kind, Result failure, Body body,
               const char* outOfMemory = nullptr) noexcept {
  try {
    const LibraryCall call(kind);
    try {
      if (call.refused()) {
        tell(std::string(function) + " was called from inside a call of the host; refused");
        return failure;
      }
      return body();
    } catch (...) {
      tell_exception(function, outOfMemory);
    }
  } catch (...) {
    tell_exception(function, outOfMemory);
  }
  return failure;
}

// The length of a text that the caller says has size bytes of room: size
// when no terminating zero lies within them.
size_t terminated_length(const char* text, int size) {
  const void* end = std::memchr(text, 0, static_cast<size_t>(size));
  return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : static_cast<size_t>(size);
}

// The item list of the report in progress: a call of the host may read it,
// but not change or delete it. Reports do not nest.
const repgen_list* gListInUse = nullptr;

class ListInUse {
public:
  explicit ListInUse(const repgen_list* list) { gListInUse = list; }
  ~ListInUse() { gListInUse = nullptr; }
  ListInUse(const ListInUse&) = delete;
  ListInUse& operator=(const ListInUse&) = delete;
};

// Whether a handle is a list, said with a message when it is not.
// changing: the call would change the list, which a call of the host may
// not do to a list the call in progress reads.
bool checked_list(const char* function, const repgen_list* list, bool changing) {
  if (!host::list2_is_list(list)) {
    tell(function, "not a list: deleted already, or not made by list2_create");
    return false;
  }
  if (changing && host::host_callback_depth() > 0 &&
      (list == gListInUse || list == repgen::gDone_obj_list)) {
    tell(function,
         "refused: the list is in use by the call in progress, and a call of the host may only "
         "read it");
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

int repgen_version_number(void) { return REPGEN_VERSION_NUMBER; }

const char* repgen_version(void) { return REPGEN_VERSION_TEXT; }

repgen_list* list2_create(void) {
  return guarded<repgen_list*>("list2_create", LibraryCall::kReads, nullptr,
                               [] { return host::list2_create(); });
}

int list2_append_to_end(repgen_list* list, const char* text, long long value) {
  if (!list) return 0;
  return guarded("list2_append_to_end", LibraryCall::kReads, 0, [&] {
    if (!checked_list("list2_append_to_end", list, true)) return 0;
    return host::list2_append_to_end(list, text_of(text), value);
  });
}

int list2_length(repgen_list* list) {
  if (!list) return 0;
  return guarded("list2_length", LibraryCall::kReads, 0, [&] {
    if (!checked_list("list2_length", list, false)) return 0;
    return host::list2_length(list);
  });
}

const char* list2_get_item(repgen_list* list, int index, long long* value) {
  if (value) *value = 0;
  if (!list) return nullptr;
  return guarded<const char*>("list2_get_item", LibraryCall::kReads, nullptr, [&] {
    if (!checked_list("list2_get_item", list, false)) return static_cast<const char*>(nullptr);
    return host::list2_get_item(list, index, value);
  });
}

void list2_delete(repgen_list* list) {
  if (!list) return;
  guarded("list2_delete", LibraryCall::kReads, 0, [&] {
    if (!checked_list("list2_delete", list, true)) return 0;
    if (list == repgen::gDone_obj_list) {
      tell("list2_delete",
           "refused: the done-object list is the library's; tav_gDone_obj_list_delete deletes it");
      return 0;
    }
    host::list2_delete(list);
    return 1;
  });
}

int repgen_host_load_project(const char* path) {
  return guarded("repgen_host_load_project", LibraryCall::kChanges, 0, [&] {
    last_error().installing = false;
    return host::load_project(std::string(text_of(path))) ? 1 : 0;
  });
}

const char* repgen_host_last_error(void) {
  return guarded<const char*>("repgen_host_last_error", LibraryCall::kReads, "", [] {
    const LastError& e = last_error();
    return e.installing ? e.installError.c_str() : host::last_load_error().c_str();
  });
}

void repgen_host_reset(void) {
  guarded("repgen_host_reset", LibraryCall::kChanges, 0, [] {
    host::reset_host();
    return 1;
  });
}

void repgen_host_set_message_handler(void (*handler)(const char* text, void* user), void* user) {
  guarded("repgen_host_set_message_handler", LibraryCall::kChanges, 0, [&] {
    host::set_message_handler(handler, user);
    return 1;
  });
}

int repgen_use_host(const struct repgen_host* table, void* context) {
  return guarded("repgen_use_host", LibraryCall::kChanges, 0, [&] {
    LastError& e = last_error();
    e.installing = true;
    return host::use_host(table, context, e.installError) ? 1 : 0;
  });
}

const struct repgen_host* repgen_json_host(void) {
  return guarded<const struct repgen_host*>("repgen_json_host", LibraryCall::kReads, nullptr,
                                            [] { return &host::json_host_table(); });
}

// The sinks a host's calls fill: they belong to the call of the host in
// progress.
int repgen_text_set(repgen_text* sink, const char* bytes, size_t length) {
  return guarded("repgen_text_set", LibraryCall::kReads, 0,
                 [&] { return host::set_text(sink, bytes, length); });
}

int repgen_attribute_add(repgen_attributes* sink, const char* name, size_t name_length,
                         const char* value, size_t value_length) {
  return guarded("repgen_attribute_add", LibraryCall::kReads, 0, [&] {
    return host::add_attribute(sink, name, name_length, value, value_length);
  });
}

int rep_gen_report_object_htm(FILE* file, const char* storeName, const char* objectName,
                              const char* templatePath, int appendixHeader, int trailer) {
  return guarded("rep_gen_report_object_htm", LibraryCall::kChanges, 0, [&] {
    if (!file) return 0;
    repgen::ReportOutput out(file);
    return repgen::rep_gen_report_object_htm(out, text_of(storeName), text_of(objectName),
                                             path_of(templatePath), appendixHeader, trailer);
  });
}

int wrap_rep_gen_report_object_htm(const char* reportPath, const char* storeName,
                                   const char* objectName, const char* templatePath,
                                   int appendixHeader) {
  return guarded("wrap_rep_gen_report_object_htm", LibraryCall::kChanges, 0, [&] {
    return repgen::wrap_rep_gen_report_object_htm(text_of(reportPath), text_of(storeName),
                                                  text_of(objectName), path_of(templatePath),
                                                  appendixHeader);
  });
}

int rep_gen_html_report_many(const char* itemStore, repgen_list* items, const char* processStore,
                             const char* sizingStore, const char* reportPath, int append,
                             int makeLinks, const char* templatePath, const char* projectName,
                             const char* scenarioName, const char* costsReportDir) {
  return guarded(
      "rep_gen_html_report_many", LibraryCall::kChanges, 0,
      [&] {
        if (!items || !checked_list("rep_gen_html_report_many", items, false)) return 0;
        const ListInUse inUse(items);
        return repgen::rep_gen_html_report_many(
            text_of(itemStore), items, processStore, text_of(sizingStore), text_of(reportPath),
            append, makeLinks, path_of(templatePath), text_of(projectName), text_of(scenarioName),
            text_of(costsReportDir));
      },
      "Out of Memory. RG-315");
}

int rep_gen_terminate_report(const char* reportPath) {
  return guarded("rep_gen_terminate_report", LibraryCall::kChanges, 0,
                 [&] { return repgen::rep_gen_terminate_report(text_of(reportPath)); });
}

repgen_list* tav_gDone_obj_list_create(void) {
  return guarded<repgen_list*>("tav_gDone_obj_list_create", LibraryCall::kChanges, nullptr,
                               [] { return repgen::tav_gDone_obj_list_create(); });
}

void tav_gDone_obj_list_delete(void) {
  guarded("tav_gDone_obj_list_delete", LibraryCall::kChanges, 0, [] {
    repgen::tav_gDone_obj_list_delete();
    return 1;
  });
}

int TavUtilTrimValue(const char* name, char* value, char* unit) {
  if (!value || !unit) return 0;
  return guarded("TavUtilTrimValue", LibraryCall::kReads, 0, [&] {
    const repgen::ValueShape shape = repgen::value_shape_of(text_of(name));
    // "object name" and message names leave both texts as the caller had them.
    if (shape == repgen::ValueShape::kHidden) return 0;
    if (shape == repgen::ValueShape::kWhole) return 1;
    std::string v(value), u;
    const int shown = repgen::trim_value_as(shape, v, u);
    // The value is only ever shortened or has its line feeds turned into
    // commas, so it fits where it was; the unit is at most 254 characters.
    std::memcpy(value, v.c_str(), v.size() + 1);
    std::memcpy(unit, u.c_str(), u.size() + 1);
    return shown;
  });
}

int TavUtilTrimValueN(const char* name, char* value, int valueSize, char* unit, int unitSize) {
  return guarded("TavUtilTrimValueN", LibraryCall::kReads, 0, [&] {
    if (!value || !unit || valueSize < 1 || unitSize < 1) {
      tell("TavUtilTrimValueN", "needs a value and a unit, each with a size of at least 1");
      return 0;
    }
    const size_t valueLength = terminated_length(value, valueSize);
    if (valueLength == static_cast<size_t>(valueSize)) {
      tell("TavUtilTrimValueN", "the value has no terminating zero within valueSize");
      return 0;
    }
    std::string v(value, valueLength), u;
    const repgen::ValueShape shape = repgen::value_shape_of(text_of(name));
    int shown = shape == repgen::ValueShape::kHidden ? 0 : 1;
    if (shape == repgen::ValueShape::kStream || shape == repgen::ValueShape::kLines)
      shown = repgen::trim_value_as(shape, v, u);
    if (u.size() >= static_cast<size_t>(unitSize)) {
      tell("TavUtilTrimValueN", "the unit does not fit in unitSize; value and unit are unchanged");
      return 0;
    }
    std::memcpy(value, v.c_str(), v.size() + 1);
    std::memcpy(unit, u.c_str(), u.size() + 1);
    return shown;
  });
}

int TavUtilTrimSlot(char* name, int width) {
  if (!name) return 0;
  return guarded("TavUtilTrimSlot", LibraryCall::kReads, 0, [&] {
    std::string n(name);
    const int result = repgen::TavUtilTrimSlot(n, width);
    std::memcpy(name, n.c_str(), n.size() + 1);
    return result;
  });
}

int TavUtilTrimSlotN(char* name, int nameSize, int width) {
  return guarded("TavUtilTrimSlotN", LibraryCall::kReads, 0, [&] {
    if (!name || nameSize < 1) {
      tell("TavUtilTrimSlotN", "needs a name with a size of at least 1");
      return 0;
    }
    const size_t length = terminated_length(name, nameSize);
    if (length == static_cast<size_t>(nameSize)) {
      tell("TavUtilTrimSlotN", "the name has no terminating zero within nameSize");
      return 0;
    }
    std::string n(name, length);
    const int result = repgen::TavUtilTrimSlot(n, width);
    if (n.size() >= static_cast<size_t>(nameSize)) {
      tell("TavUtilTrimSlotN", "the wrapped name does not fit in nameSize; the name is unchanged");
      return 0;
    }
    std::memcpy(name, n.c_str(), n.size() + 1);
    return result;
  });
}

int TavUtilIsDouble(const char* text, double* number) {
  return guarded("TavUtilIsDouble", LibraryCall::kReads, 0, [&] {
    double ignored = 0;
    return repgen::TavUtilIsDouble(text_of(text), number ? number : &ignored);
  });
}

}  // extern "C"
