// The host in force: the table of C calls (struct repgen_host) that answers
// every call of this boundary, with its context. The calls of
// object_store.h, host_services.h, messages.h and timefunc_get_local_time
// are answered through it (host_calls.cpp); our JSON project host is one
// such table, in force until another is installed.
//
// A call that fails (a negative answer, a text or list beyond the limits of
// repgen_host.h, a null text) marks the report in progress as failed: the
// calls after it ask the host nothing more and answer "not there", and the
// report driver, which holds a HostReport for its run, rolls its files back
// and fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/call_guard.h"
#include "host/object_store.h"
#include "repgen/repgen_host.h"

// The sinks of repgen_host.h, as the library keeps them during one call.
struct repgen_text {
  std::string* out = nullptr;
  const char* fault = nullptr;  // why the call fails, set by repgen_text_set
};

struct repgen_attributes {
  // Each attribute's name and value are appended to bytes, one after the
  // other; spans gets where the name starts and both lengths. With
  // countOnly, only count grows.
  std::string* bytes = nullptr;
  std::vector<host::AttributeSpan>* spans = nullptr;
  // Where a host of the library's own whose texts outlast the call (our
  // JSON host: until another project is put in force) puts views of them
  // instead of copies; null when they must be copied.
  std::vector<host::AttributeView>* lasting = nullptr;
  bool countOnly = false;
  std::size_t count = 0;
  const char* fault = nullptr;
};

namespace host {

// What repgen_text_set and repgen_attribute_add do; 1 when taken.
int set_text(repgen_text* sink, const char* bytes, std::size_t length);
int add_attribute(repgen_attributes* sink, const char* name, std::size_t nameLength,
                  const char* value, std::size_t valueLength);
// For our JSON host, whose texts outlast every call: the sink's views, with
// room reserved for count more, which the host appends (push_back, which
// then allocates nothing) in place of count calls of add_attribute; null
// when the sink takes no views (it counts only, or wants copies:
// add_attribute).
std::vector<host::AttributeView>* lasting_room(repgen_attributes* sink, std::size_t count);

// Installs the table (null: our JSON host); false, with error set, for a
// table that cannot be used, leaving the host in force as it was.
bool use_host(const repgen_host* table, void* context, std::string& error);
// True while a call of the host in force runs: a call back into a report
// function from there is refused.
bool in_host_call();

// Our JSON project host's table (its calls ignore their context), and its
// answers that also stand in for calls a table leaves null.
extern const repgen_host kJsonHostTable;
inline const repgen_host& json_host_table() { return kJsonHostTable; }
bool is_default_stream_attribute(std::string_view name);
// Its display_name call for a name as a view (it holds no zero byte), which
// our own callers ask without a zero-terminated copy: the same answer.
int json_host_display_name(std::string_view name, repgen_text* out);
// The display name our JSON host holds for name (no zero byte in it), which
// lasts until another project is put in force; null when it has none. It
// calls nothing back into the library.
const std::string_view* json_host_display_view(std::string_view name);
// Its has_object, attribute_value, attributes and is_stream_attribute calls
// for names as views (none holds a zero byte), which our own callers ask
// without zero-terminated copies: the same answers. None calls anything back
// into the library. An attribute's value text lasts until another project is
// put in force.
bool json_host_has_object(std::string_view store, std::string_view object);
bool json_host_attribute_view(std::string_view store, std::string_view object,
                              std::string_view attribute, std::string_view& value);
int json_host_attributes(std::string_view store, std::string_view object, repgen_attributes* out);
bool json_host_is_stream(std::string_view attribute);
void default_local_time(std::string& out);
void default_message(std::string_view text);

// One report's run: the host's failures count from its start. Reports do
// not nest; a report that runs inside another's (the block reports of a
// multi-item report) holds no HostReport of its own.
class HostReport {
public:
  HostReport();
  HostReport(const HostReport&) = delete;
  HostReport& operator=(const HostReport&) = delete;
  ~HostReport();
  // True when a call of the host failed during the run; message says which.
  bool failed() const;
  const std::string& message() const;
};

}  // namespace host

// For the calls of the boundary (host_calls.cpp): the table in force, and
// its failures.
namespace host::in_force {

struct State {
  // Our JSON host's table, or a copy of the one installed.
  const repgen_host* table = &kJsonHostTable;
  repgen_host installed{};
  void* context = nullptr;
  int calls = 0;    // calls of the host running
  int reports = 0;  // HostReport runs (the outermost counts)
  bool failed = false;
  // project_generation: a number of our own, moved on whenever the host's
  // number changes, another host is installed or, for a host without a
  // generation call, a report starts.
  std::uint64_t generation = 1;
  std::uint64_t hostGeneration = 0;
  bool hostGenerationKnown = false;
};
extern State state;

inline const repgen_host& table() { return *state.table; }
inline void* context() { return state.context; }
// True once a call of the report in progress failed: no call goes to the
// host then.
inline bool failed() { return state.failed; }
// Marks the report in progress as failed (the first reason is kept).
void fail(std::string_view call, std::string_view reason);
// The generation of project_generation(): changes with the host in force
// and, for a table without a generation call, with every report.
std::uint64_t generation();

// Held around each call of the host: calls back into the library that
// would change the report in progress are refused while one is held (it is
// a HostCallback of base/call_guard.h).
class Call {
public:
  Call() { ++state.calls; }
  ~Call() { --state.calls; }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

private:
  HostCallback callback_;
};

}  // namespace host::in_force
