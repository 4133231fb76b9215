// The calls of the boundary, each answered through the host table in force:
// the names go out zero-terminated, the answers come back through the sinks,
// and a call the table leaves null gets its stated default.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "base/ascii_fold.h"
#include "base/call_guard.h"
#include "base/short_bytes.h"
#include "host/host_services.h"
#include "host/host_table.h"
#include "host/messages.h"
#include "host/object_store.h"
#include "host/text_utils.h"

#ifndef REPGEN_VERSION_TEXT
#define REPGEN_VERSION_TEXT "1.0.0"
#endif

namespace host {

namespace {

// The names of a call, handed to the host zero-terminated from buffers kept
// from call to call.
std::string arguments[3];

// False for a name that holds a zero byte, which names nothing a host can
// hold.
bool take(int position, std::string_view name) {
  if (!name.empty() && std::memchr(name.data(), 0, name.size())) return false;
  arguments[position].assign(name.data(), name.size());
  return true;
}

// The names of a call, taken into the argument buffers; false when one holds
// a zero byte, or when the report in progress has failed already.
bool take_names(std::string_view a) { return !in_force::failed() && take(0, a); }
bool take_names(std::string_view a, std::string_view b) {
  return take_names(a) && take(1, b);
}
bool take_names(std::string_view a, std::string_view b, std::string_view c) {
  return take_names(a, b) && take(2, c);
}
const char* name_at(int position) { return arguments[position].c_str(); }

// The answer of a call that returned result, having used sinkFault's sink:
// 1 or 0, and a failed call marks the report.
int answer(const char* call, int result, const char* sinkFault) {
  if (sinkFault) {
    in_force::fail(call, sinkFault);
    return 0;
  }
  if (result < 0) {
    in_force::fail(call, "failed");
    return 0;
  }
  return result > 0 ? 1 : 0;
}

const repgen_host& table() { return in_force::table(); }
void* context() { return in_force::context(); }

// Whether a name may be asked of the host: it holds no zero byte, which
// names nothing a host can hold, and the report in progress has not failed.
bool may_ask(std::string_view name) { return !in_force::failed() && !holds_byte(name, '\0'); }

// True when our JSON host is in force. Its reads are asked directly with the
// names as views, as our own callers hold them, rather than through its
// table with zero-terminated copies: they give the same answers and call
// nothing back into the library.
bool json_host_in_force() { return &table() == &kJsonHostTable; }

// Asks a call that answers with a text into text, a new text that holds it
// when the answer is 1.
template <class Ask>
int ask_into(const char* call, std::string& text, Ask ask) {
  repgen_text sink{&text, nullptr};
  int result;
  {
    const in_force::Call running;
    result = ask(&sink);
  }
  return answer(call, result, sink.fault);
}

// Asks a call that answers with a text; out holds it when the answer is 1,
// and is cleared otherwise.
template <class Ask>
int ask_text(const char* call, std::string& out, Ask ask) {
  std::string text;
  const int found = ask_into(call, text, ask);
  if (found)
    out.swap(text);
  else
    out.clear();
  return found;
}

int ask_value(std::string_view store, std::string_view object, std::string_view attribute,
              std::string& out) {
  if (json_host_in_force()) {
    if (!may_ask(store) || !may_ask(object) || !may_ask(attribute)) {
      out.clear();
      return 0;
    }
    std::string_view value;
    if (!json_host_attribute_view(store, object, attribute, value)) {
      out.clear();
      return 0;
    }
    // A text the boundary refuses, or one there is no memory for, takes the
    // full call, which fails the report.
    if (value.size() <= REPGEN_HOST_TEXT_LIMIT) {
      try {
        out.assign(value);
        return 1;
      } catch (const std::bad_alloc&) {
      }
    }
  }
  if (!take_names(store, object, attribute)) {
    out.clear();
    return 0;
  }
  return ask_text("attribute_value", out, [](repgen_text* sink) {
    return table().attribute_value(context(), name_at(0), name_at(1), name_at(2), sink);
  });
}

int ask_has_object(std::string_view store, std::string_view object) {
  if (json_host_in_force())
    return may_ask(store) && may_ask(object) && json_host_has_object(store, object) ? 1 : 0;
  if (!take_names(store, object)) return 0;
  int result;
  {
    const in_force::Call running;
    result = table().has_object(context(), name_at(0), name_at(1));
  }
  return answer("has_object", result, nullptr);
}

// The object's attributes into sink; 1 when the object exists.
int ask_attributes(std::string_view store, std::string_view object, repgen_attributes& sink) {
  if (json_host_in_force()) {
    if (!may_ask(store) || !may_ask(object)) return 0;
    return answer("attributes", json_host_attributes(store, object, &sink), sink.fault);
  }
  if (!take_names(store, object)) return 0;
  int result;
  {
    const in_force::Call running;
    result = table().attributes(context(), name_at(0), name_at(1), &sink);
  }
  return answer("attributes", result, sink.fault);
}

int ask_store(int (*repgen_host::*call)(void*, const char*), const char* name,
              std::string_view store, int otherwise) {
  if (!(table().*call)) return otherwise;
  if (!take_names(store)) return 0;
  int result;
  {
    const in_force::Call running;
    result = (table().*call)(context(), name_at(0));
  }
  return answer(name, result, nullptr);
}

void release(std::string_view store) {
  if (!table().release_store || !take_names(store)) return;
  const in_force::Call running;
  table().release_store(context(), name_at(0));
}

int host_text(int key, std::string& out, std::string_view otherwise) {
  if (!table().host_text) {
    out.assign(otherwise);
    return 1;
  }
  if (in_force::failed()) {
    out.clear();
    return 0;
  }
  return ask_text("host_text", out,
                  [key](repgen_text* sink) { return table().host_text(context(), key, sink); });
}

}  // namespace

int _ov_ld_31(std::string_view store) { return ask_store(&repgen_host::open_store, "open_store", store, 1); }

int _ov_ld_33(std::string_view store) {
  release(store);
  return 1;
}

int _ov_af3_2(std::string_view store) { return _ov_ld_31(store); }

int _ov_af3_5(std::string_view store) { return _ov_ld_33(store); }

int _ov_ld_10(std::string_view store, std::string_view object, std::string_view attribute,
              std::string& out, std::string_view defaultText) {
  if (ask_value(store, object, attribute, out)) return 1;
  out.assign(defaultText);
  return 0;
}

int _ov_ld_27(std::string_view store, std::string_view object) {
  return ask_has_object(store, object);
}

int _ov_ld_28(std::string_view store, std::string_view object, std::string& out) {
  out.clear();
  repgen_attributes sink;
  sink.countOnly = true;
  return ask_attributes(store, object, sink) && sink.count > 0 ? 1 : 0;
}

int _ov_af3_32(std::string_view store, std::string_view object) {
  return ask_has_object(store, object);
}

int _ov_af3_9(std::string_view store, std::string_view object, std::string_view attribute,
              std::string& out, double* number, int /*flags*/) {
  if (number) *number = 0;
  return ask_value(store, object, attribute, out);
}

namespace {

// A list held until it is handed over, so that a lack of memory on the way
// leaks nothing.
struct ListDeleter {
  void operator()(List* list) const { host::list2_delete(list); }
};
using HeldList = std::unique_ptr<List, ListDeleter>;

}  // namespace

List* lo_load_list2(std::string_view store, std::string_view object) {
  HeldList list(host::list2_create());
  if (!table().stored_list || !take_names(store, object)) return list.release();
  int result;
  {
    const in_force::Call running;
    result = table().stored_list(context(), name_at(0), name_at(1), list.get());
  }
  const char* fault = host::list2_length(list.get()) > REPGEN_HOST_LIST_LIMIT
                          ? "gave a list of more than 524288 entries"
                          : nullptr;
  if (!answer("stored_list", result, fault) && host::list2_length(list.get()) > 0)
    list.reset(host::list2_create());
  return list.release();
}

namespace {

// The attributes that sink took, as views of texts.
void view_attributes(const std::string& bytes, const std::vector<AttributeSpan>& spans,
                     std::vector<AttributeView>& out) {
  out.reserve(out.size() + spans.size());
  for (const AttributeSpan& s : spans)
    out.push_back({std::string_view(bytes.data() + s.at, s.nameLength),
                   std::string_view(bytes.data() + s.at + s.nameLength, s.valueLength)});
}

}  // namespace

int lo_load_list2_all_sorted(std::string_view store, std::string_view object, List** names,
                             List** values) {
  // The caller gets the lists when they are whole.
  HeldList n(names ? host::list2_create() : nullptr);
  HeldList v(values ? host::list2_create() : nullptr);
  AttributeTexts texts;
  const int found = lo_view_attributes_sorted(store, object, texts);
  if (found) {
    for (const AttributeView& a : texts.views) {
      host::list2_append_to_end(n.get(), a.name, 0);
      host::list2_append_to_end(v.get(), a.value, 0);
    }
  }
  if (names) *names = n.release();
  if (values) *values = v.release();
  return found;
}

int lo_view_attributes_sorted(std::string_view store, std::string_view object,
                              AttributeTexts& out) {
  out.bytes.clear();
  out.spans.clear();
  out.views.clear();
  out.lasting = false;
  repgen_attributes sink;
  sink.bytes = &out.bytes;
  sink.spans = &out.spans;
  // Only our JSON host gives views, which last; every other host's texts
  // are copied.
  if (json_host_in_force()) sink.lasting = &out.views;
  const int found = ask_attributes(store, object, sink);
  if (!found) {
    out.views.clear();
    out.bytes.clear();
    out.spans.clear();
  } else if (!out.spans.empty()) {
    view_attributes(out.bytes, out.spans, out.views);
  } else {
    out.lasting = sink.lasting != nullptr;
  }
  return found;
}

int vro_proc_is_stream(std::string_view attributeName, int /*flags*/) {
  if (!table().is_stream_attribute) return is_default_stream_attribute(attributeName) ? 1 : 0;
  if (json_host_in_force()) return may_ask(attributeName) && json_host_is_stream(attributeName) ? 1 : 0;
  if (!take_names(attributeName)) return 0;
  int result;
  {
    const in_force::Call running;
    result = table().is_stream_attribute(context(), name_at(0));
  }
  return answer("is_stream_attribute", result, nullptr);
}

std::uint64_t project_generation() { return in_force::generation(); }

int vro_dlgs_GetVisibleProgramName(std::string& out) {
  return host_text(REPGEN_PROGRAM_NAME, out, "repgen");
}

int OvRegGetCurrentVersionNumber(std::string& out) {
  return host_text(REPGEN_PROGRAM_VERSION, out, REPGEN_VERSION_TEXT);
}

int vro_dlgs_GetVersionInfo(VersionInfo* record) {
  if (!record) return 0;
  return host_text(REPGEN_PROGRAM_BUILD, record->build, "1");
}

int VRORegGetInstallDir(std::string_view key, std::string& out) {
  if (!fold_equal(key, "SystemCacheDir")) {
    out.clear();
    return 0;
  }
  return host_text(REPGEN_SYSTEM_CACHE_DIR, out, "cache");
}

namespace {

// A name handed to the host zero-terminated by a call made for every value
// of a table: a short name is copied into room of its own on the stack,
// with a few loads and stores, rather than into the kept argument buffers.
class CallName {
public:
  // False when the name may not be asked (may_ask).
  bool take(std::string_view name) {
    if (!may_ask(name)) return false;
    if (name.size() >= sizeof room_) {
      arguments[0].assign(name.data(), name.size());
      text_ = arguments[0].c_str();
      return true;
    }
    copy_bytes(room_, name);
    room_[name.size()] = '\0';
    text_ = room_;
    return true;
  }
  const char* c_str() const { return text_; }

private:
  char room_[64];
  const char* text_ = room_;
};

}  // namespace

int DisplayMapper::GetNodeData(std::string_view name, std::string& out) {
  if (!table().display_name) return 0;
  // out stays as it was when there is none.
  std::string shown;
  int found;
  if (json_host_in_force()) {
    // Our JSON host reads the name where it stands, with its length.
    if (!may_ask(name)) return 0;
    found = ask_into("display_name", shown,
                     [name](repgen_text* sink) { return json_host_display_name(name, sink); });
  } else {
    CallName callName;
    if (!callName.take(name)) return 0;
    found = ask_into("display_name", shown, [&callName](repgen_text* sink) {
      return table().display_name(context(), callName.c_str(), sink);
    });
  }
  if (found) out.swap(shown);
  return found;
}

bool shown_name_view(std::string_view name, std::string& scratch, std::string_view& out) {
  if (json_host_in_force()) {
    // Our JSON host's texts outlast the row being written, and its lookup
    // calls nothing back: its answer is read where it stands. Most names
    // have no display name, which the lookup tells before anything else is
    // asked: a name that may not be asked has none either. A text the
    // boundary would refuse takes the full call, which fails the report.
    const std::string_view* display = json_host_display_view(name);
    if (!display) return false;
    if (may_ask(name) && display->size() <= REPGEN_HOST_TEXT_LIMIT) {
      out = *display;
      return true;
    }
  }
  if (!DisplayMapper::GetNodeData(name, scratch)) return false;
  out = scratch;
  return true;
}

int CovVROLib::GetInteractiveSizerTemplateCode(std::string_view category, std::string_view type,
                                               std::string& code) {
  if (!table().sizer_template_code || !take_names(category, type)) {
    code.clear();
    return 0;
  }
  return ask_text("sizer_template_code", code, [](repgen_text* sink) {
    return table().sizer_template_code(context(), name_at(0), name_at(1), sink);
  });
}

void timefunc_get_local_time(std::string& out) {
  if (table().local_time && !in_force::failed() &&
      ask_text("local_time", out,
               [](repgen_text* sink) { return table().local_time(context(), sink); }))
    return;
  default_local_time(out);
}

void m_printf(std::string_view text) {
  // A message made while the host's message call runs (a call it made was
  // refused) reaches the host once more, nested; one made inside that
  // nested call goes to standard error, so that a host that answers every
  // message with a call that is refused cannot recurse without end.
  static thread_local int messagesInProgress = 0;
  if (messagesInProgress >= 2) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    return;
  }
  struct Counted {
    Counted() { ++messagesInProgress; }
    ~Counted() { --messagesInProgress; }
  } counted;
  const in_force::Call running;
  if (!table().message) {
    default_message(text);
    return;
  }
  const std::string copy(text);  // the host gets a zero-terminated text
  table().message(context(), copy.c_str());
}

}  // namespace host
