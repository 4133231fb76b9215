/*
 * Builds a host table whose entries count each call and then answer it, from the test's
 * replacement where one can be set and is set, otherwise from the JSON host's table. The entries
 * are lambdas without captures, as plain function pointers must be, so they reach their
 * ForwardingHost only through the context pointer. The table must therefore be installed with that
 * same object as its context, and the object must live as long as calls can arrive. The JSON
 * host's entries are given a null context.
 */
#include "forwarding_host.h"

#include "host/host_table.h"

namespace testing_support {

namespace {

// This is the JSON host's own table, not the one in force, so a call handed on does not come back
// here.
const repgen_host& json() { return host::json_host_table(); }

}  // namespace

ForwardingHost::ForwardingHost() {
  table_.version = REPGEN_HOST_VERSION;
  // repgen_use_host refuses a table smaller than its version needs, such as 112 bytes where 120
  // are due.
  table_.size = sizeof(repgen_host);
  table_.has_object = [](void* c, const char* store, const char* object) {
    ForwardingHost& h = of(c);
    // Counting comes first, so a call that a replacement answers is counted too.
    h.count(HostCall::kHasObject);
    if (h.hasObject) return h.hasObject(store, object);
    return json().has_object(nullptr, store, object);
  };
  table_.attribute_value = [](void* c, const char* store, const char* object,
                              const char* attribute, repgen_text* value) {
    ForwardingHost& h = of(c);
    h.count(HostCall::kAttributeValue);
    // The replacement's result is returned unchanged, so a test can pass a failure code to the
    // library.
    if (h.attributeValue) return h.attributeValue(store, object, attribute, value);
    return json().attribute_value(nullptr, store, object, attribute, value);
  };
  table_.attributes = [](void* c, const char* store, const char* object, repgen_attributes* out) {
    ForwardingHost& h = of(c);
    h.count(HostCall::kAttributes);
    if (h.attributes) return h.attributes(store, object, out);
    return json().attributes(nullptr, store, object, out);
  };
  table_.stored_list = [](void* c, const char* store, const char* object, repgen_list* list) {
    ForwardingHost& h = of(c);
    h.count(HostCall::kStoredList);
    if (h.storedList) return h.storedList(store, object, list);
    return json().stored_list(nullptr, store, object, list);
  };
  // Calls without a replacement member, like this one, are only counted and handed on.
  table_.open_store = [](void* c, const char* store) {
    of(c).count(HostCall::kOpenStore);
    return json().open_store(nullptr, store);
  };
  table_.release_store = [](void* c, const char* store) {
    of(c).count(HostCall::kReleaseStore);
    json().release_store(nullptr, store);
  };
  table_.is_stream_attribute = [](void* c, const char* attribute) {
    of(c).count(HostCall::kIsStreamAttribute);
    return json().is_stream_attribute(nullptr, attribute);
  };
  table_.display_name = [](void* c, const char* name, repgen_text* out) {
    ForwardingHost& h = of(c);
    h.count(HostCall::kDisplayName);
    if (h.displayName) return h.displayName(name, out);
    return json().display_name(nullptr, name, out);
  };
  table_.host_text = [](void* c, int key, repgen_text* out) {
    of(c).count(HostCall::kHostText);
    return json().host_text(nullptr, key, out);
  };
  table_.sizer_template_code = [](void* c, const char* category, const char* type,
                                  repgen_text* out) {
    of(c).count(HostCall::kSizerTemplateCode);
    return json().sizer_template_code(nullptr, category, type, out);
  };
  table_.local_time = [](void* c, repgen_text* out) {
    of(c).count(HostCall::kLocalTime);
    return json().local_time(nullptr, out);
  };
  table_.message = [](void* c, const char* text) {
    of(c).count(HostCall::kMessage);
    json().message(nullptr, text);
  };
  table_.generation = [](void* c) {
    of(c).count(HostCall::kGeneration);
    return json().generation(nullptr);
  };
}

}  // namespace testing_support
