// The host in force, its installing, the sinks through which its texts come
// in, and the failures of its calls during a report.
#include "host/host_table.h"

#include <cstring>
#include <new>

namespace host {

namespace {

using InForce = in_force::State;
InForce& in_force_state() { return in_force::state; }

// Why the report in progress failed; apart from the state, which is set up
// before any code runs (a text is not, with every compiler).
std::string& failure_message() {
  static std::string message;
  return message;
}

// Faults are string constants, so a sink can keep the bare pointer after the host's call has
// returned. Each is worded to follow the call's name in the sentence that in_force::fail builds.
constexpr const char* kNullText = "gave a null text";
constexpr const char* kLongText = "gave a text of more than 67108864 bytes";
constexpr const char* kNoMemory = "gave a text the library had no memory for";

// Why a text cannot be taken, or null when it can.
const char* text_fault(const char* bytes, std::size_t length) {
  // A null pointer with length 0 passes and counts as an empty text.
  if (!bytes && length > 0) return kNullText;
  if (length > REPGEN_HOST_TEXT_LIMIT) return kLongText;
  return nullptr;
}

}  // namespace

// A refusal is only noted in the sink here; the report is failed once the host's call has returned
// and its caller passes sink->fault on. The fault stays even if a later text is accepted.
int set_text(repgen_text* sink, const char* bytes, std::size_t length) {
  if (!sink || !sink->out) return 0;
  if (const char* fault = text_fault(bytes, length)) {
    sink->fault = fault;
    return 0;
  }
  try {
    sink->out->assign(bytes ? bytes : "", length);
  } catch (const std::bad_alloc&) {
    sink->fault = kNoMemory;
    return 0;
  }
  return 1;
}

int add_attribute(repgen_attributes* sink, const char* name, std::size_t nameLength,
                  const char* value, std::size_t valueLength) {
  if (!sink) return 0;
  const char* fault = text_fault(name, nameLength);
  if (!fault) fault = text_fault(value, valueLength);
  // 524288 * 8 = 4194304: the attribute that would be number 4194305 is refused.
  if (!fault && sink->count >= REPGEN_HOST_LIST_LIMIT * std::size_t{8})
    fault = "gave more attributes than the library takes (4194304)";
  if (fault) {
    sink->fault = fault;
    return 0;
  }
  // Counted before anything is stored, so a count-only sink needs neither bytes nor spans.
  ++sink->count;
  if (sink->countOnly) return 1;
  try {
    std::string& bytes = *sink->bytes;
    const std::size_t at = bytes.size();
    bytes.resize(at + nameLength + valueLength);
    if (nameLength) std::memcpy(bytes.data() + at, name, nameLength);
    if (valueLength) std::memcpy(bytes.data() + at + nameLength, value, valueLength);
    // Spans keep offsets, not pointers, because a later resize may move the bytes. With 10 bytes
    // held, "Feed" and "S1" give the span {10, 4, 2}: the name is at 10 to 13, the value at 14 and
    // 15.
    sink->spans->push_back({at, nameLength, valueLength});
  } catch (const std::bad_alloc&) {
    sink->fault = kNoMemory;
    return 0;
  }
  return 1;
}

// The count is raised by the whole batch at once, so the caller must append exactly that many
// views. Null without a fault means the sink takes no views; null with one means memory ran out.
std::vector<AttributeView>* lasting_room(repgen_attributes* sink, std::size_t count) {
  if (!sink || sink->countOnly || !sink->lasting) return nullptr;
  try {
    sink->lasting->reserve(sink->lasting->size() + count);
    sink->count += count;
    return sink->lasting;
  } catch (const std::bad_alloc&) {
    sink->fault = kNoMemory;
    return nullptr;
  }
}

bool use_host(const repgen_host* table, void* context, std::string& error) {
  InForce& s = in_force_state();
  repgen_host copy{};
  if (table) {
    if (table->version < 1 || table->version > REPGEN_HOST_VERSION) {
      error = "repgen_use_host: the host table's version " + std::to_string(table->version) +
              " is not one this library knows (1 to " + std::to_string(REPGEN_HOST_VERSION) + ")";
      return false;
    }
    if (table->size < sizeof(repgen_host)) {
      error = "repgen_use_host: the host table's size " + std::to_string(table->size) +
              " is smaller than its version's table (" + std::to_string(sizeof(repgen_host)) +
              " bytes)";
      return false;
    }
    // Checks run on a local copy, so a refused table leaves the host in force untouched.
    std::memcpy(&copy, table, sizeof copy);
    const char* missing = !copy.has_object        ? "has_object"
                          : !copy.attribute_value ? "attribute_value"
                          : !copy.attributes      ? "attributes"
                                                  : nullptr;
    if (missing) {
      error = std::string("repgen_use_host: the host table has no ") + missing +
              " call, which every host must answer";
      return false;
    }
  }
  if (table) {
    s.installed = copy;
    // Points at the state's own copy, so the caller's table need not outlive this call.
    s.table = &s.installed;
  } else {
    s.table = &kJsonHostTable;
    context = nullptr;
  }
  s.context = context;
  ++s.generation;
  // The next number the new host gives becomes the baseline; it is not compared with the previous
  // host's.
  s.hostGenerationKnown = false;
  error.clear();
  return true;
}

bool in_host_call() { return in_force_state().calls > 0; }

HostReport::HostReport() {
  InForce& s = in_force_state();
  // Only the outermost report resets the failure; a nested one shares it.
  if (s.reports++ > 0) return;
  s.failed = false;
  failure_message().clear();
  // Without a generation call a host cannot tell of changes, so each outermost report counts as a
  // new generation.
  if (!s.table->generation) ++s.generation;
}

HostReport::~HostReport() { --in_force_state().reports; }

bool HostReport::failed() const { return in_force_state().failed; }

const std::string& HostReport::message() const { return failure_message(); }

namespace in_force {

// Set up before any code runs (no guard on the calls' path): the JSON
// host's table is a constant.
constinit State state;

void fail(std::string_view call, std::string_view reason) {
  InForce& s = in_force_state();
  // Outside a report a failed call only answers "not there".
  if (s.failed || s.reports == 0) return;
  s.failed = true;
  std::string& message = failure_message();
  message = "The host's call ";
  message.append(call);
  message.append(" ");
  message.append(reason);
  message.append("; the report is not written.");
}

std::uint64_t generation() {
  InForce& s = in_force_state();
  if (s.table->generation) {
    std::uint64_t now;
    {
      const Call call;
      now = s.table->generation(s.context);
    }
    // Any difference counts, a lower number too. With our generation at 5 and the host's at 40, an
    // answer of 41 gives 6, and 41 again leaves it at 6.
    if (!s.hostGenerationKnown || now != s.hostGeneration) {
      if (s.hostGenerationKnown) ++s.generation;
      s.hostGeneration = now;
      s.hostGenerationKnown = true;
    }
  }
  return s.generation;
}

}  // namespace in_force

}  // namespace host
