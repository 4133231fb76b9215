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
#include "repgen/repgen_host.h"

// The sinks of repgen_host.h, as the library keeps them during one call.
struct repgen_text {
  std::string* out = nullptr;
  const char* fault = nullptr;  // why the call fails, set by repgen_text_set
};

struct repgen_attributes {
  // Each attribute's name and value are appended to bytes; spans gets the
  // offset and length of each, four numbers an attribute. With countOnly,
  // only count grows.
  std::string* bytes = nullptr;
  std::vector<std::size_t>* spans = nullptr;
  bool countOnly = false;
  std::size_t count = 0;
  const char* fault = nullptr;
};

namespace host {

// What repgen_text_set and repgen_attribute_add do; 1 when taken.
int set_text(repgen_text* sink, const char* bytes, std::size_t length);
int add_attribute(repgen_attributes* sink, const char* name, std::size_t nameLength,
                  const char* value, std::size_t valueLength);

// Installs the table (null: our JSON host); false, with error set, for a
// table that cannot be used, leaving the host in force as it was.
bool use_host(const repgen_host* table, void* context, std::string& error);
// True while a call of the host in force runs: a call back into a report
// function from there is refused.
bool in_host_call();

// Our JSON project host's table (its calls ignore their context), and its
// answers that also stand in for calls a table leaves null.
const repgen_host& json_host_table();
bool is_default_stream_attribute(std::string_view name);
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

const repgen_host& table();
void* context();
// True once a call of the report in progress failed: no call goes to the
// host then.
bool failed();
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
  Call();
  ~Call();
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

private:
  HostCallback callback_;
};

}  // namespace host::in_force
