// The object store's reads under names that say what they do, for the core
// to call: a reader sees "has_object" where the boundary has two calls to
// tell apart by number. Nothing here for a host to implement: each name is
// one call of object_store.h, and where two calls share a contract and the
// same call of the host table (repgen_host.h) they share a name here, so
// that a host sees the same calls as before.
#pragma once

#include <string>
#include <string_view>

#include "host/object_store.h"

namespace host {

// Whether the store holds the object (_ov_ld_27; _ov_af3_32 has the same
// contract and the same call of the host table, has_object).
inline bool has_object(std::string_view store, std::string_view object) {
  return _ov_ld_27(store, object) != 0;
}

// Whether the object exists and has at least one attribute (_ov_ld_28).
inline bool has_attributes(std::string_view store, std::string_view object) {
  std::string unused;
  return _ov_ld_28(store, object, unused) != 0;
}

// Whether the object has the attribute: out then holds its value text, and
// otherwise the text given (_ov_ld_10; _ov_af3_9, which gives "" for a
// missing attribute, has the same call of the host table, attribute_value).
inline bool read_attribute(std::string_view store, std::string_view object,
                           std::string_view attribute, std::string& out,
                           std::string_view otherwise = {}) {
  return _ov_ld_10(store, object, attribute, out, otherwise) != 0;
}

// Marks the store before a single-object report's first read and after a
// multi-item report's last item (_ov_af3_2), and ends a phase of reading it
// (_ov_af3_5). Reads go on answering either way.
inline void mark_store_reads(std::string_view store) { _ov_af3_2(store); }
inline void end_store_reads(std::string_view store) { _ov_af3_5(store); }

// A new list with the object's stored list, empty when the object or its
// list is missing (lo_load_list2). The caller deletes it.
inline List* load_stored_list(std::string_view store, std::string_view object) {
  return lo_load_list2(store, object);
}

// The object's attribute names and value texts as two new parallel lists,
// sorted by name (lo_load_list2_all_sorted); true when the object exists.
inline bool load_sorted_attributes(std::string_view store, std::string_view object, List** names,
                                   List** values) {
  return lo_load_list2_all_sorted(store, object, names, values) != 0;
}

// The object's attributes in the same order, as views of texts copied once
// (lo_view_attributes_sorted); true when the object exists.
inline bool view_sorted_attributes(std::string_view store, std::string_view object,
                                   AttributeTexts& out) {
  return lo_view_attributes_sorted(store, object, out) != 0;
}

// Whether the attribute name names a stream connection of a process block
// (vro_proc_is_stream).
inline bool is_stream_attribute(std::string_view attributeName) {
  return vro_proc_is_stream(attributeName, 0) != 0;
}

// The elements of a value text, one a line (_ov_af3_22), and taking the
// first off the front into out; false, out cleared, when none is left
// (_ov_af3_24).
inline int count_elements(std::string_view value) { return _ov_af3_22(value); }
inline bool take_first_element(std::string& value, std::string& out) {
  return _ov_af3_24(value, out) != 0;
}

}  // namespace host
