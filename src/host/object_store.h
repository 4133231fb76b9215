// The host object store: named stores of named objects whose named
// attributes hold texts, and the process-model query for stream names.
//
// The library only reads. No read needs an earlier _ov_ld_31 or _ov_af3_2,
// and the "make available" and "release" calls must not change what later
// reads give. Output texts belong to the caller and grow to fit. The core
// calls them through store_reads.h and store_use.h, which name them.
//
// Each call is answered through the host table in force (host_table.h,
// repgen_host.h); _ov_af3_2 goes to its open_store call and _ov_af3_5 to its
// release_store, as _ov_ld_31 and _ov_ld_33 do. Our project host compares
// store, object and attribute names ignoring ASCII letter case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_list.h"

namespace host {

// Makes the store available; nonzero on success (for our project host: the
// store exists). May be called again without a release in between.
int _ov_ld_31(std::string_view store);
// Releases what _ov_ld_31 made available; the result is not used.
int _ov_ld_33(std::string_view store);
// Marks the store before a single-object report's first read and after a
// multi-item report's last item; the result is not used.
int _ov_af3_2(std::string_view store);
// Ends a phase of reading the store; later reads of the same store must
// still answer. The result is not used.
int _ov_af3_5(std::string_view store);

// Found (nonzero) when the object has the attribute; out then holds its value
// text. Otherwise out is set to defaultText.
int _ov_ld_10(std::string_view store, std::string_view object, std::string_view attribute,
              std::string& out, std::string_view defaultText);
// Found when the store has the object.
int _ov_ld_27(std::string_view store, std::string_view object);
// Found when the object exists and has at least one attribute; out is cleared.
int _ov_ld_28(std::string_view store, std::string_view object, std::string& out);
// Found when the store has the object.
int _ov_af3_32(std::string_view store, std::string_view object);
// out = the value text, or "" when the object or attribute is missing.
// *number (when given) is set to 0. Returns nonzero when found.
int _ov_af3_9(std::string_view store, std::string_view object, std::string_view attribute,
              std::string& out, double* number, int flags);

// Elements of a value text are separated by line feeds; "" has 0 elements and
// a final line feed ends the last element and opens none ("S1\nS2\n" has 2).
int _ov_af3_22(std::string_view value);
// Moves the first element into out and removes it and its line feed from value.
// Returns 1, or 0 (out cleared) when value is empty.
int _ov_af3_24(std::string& value, std::string& out);

// A new list with the object's stored list; empty when the object or its list
// is missing.
List* lo_load_list2(std::string_view store, std::string_view object);
// Two new parallel lists, the object's attribute names and value texts,
// sorted by name (byte order with ASCII letters folded to lower case, ties in
// byte order of the names as written). Both are set on every call, empty for
// a missing object; a null pointer asks for no list. Returns 1 when the object
// exists.
int lo_load_list2_all_sorted(std::string_view store, std::string_view object, List** names,
                             List** values);

// One attribute as the lists of lo_load_list2_all_sorted give it: views of
// texts, each ending where the list's zero-terminated copy reads to (its
// first zero byte) for our JSON host.
struct AttributeView {
  std::string_view name;
  std::string_view value;
};
// An object's attributes as the host gave them: its texts, copied once into
// bytes, and views of them. The views stay valid until the record is filled
// again or goes; a record kept from object to object keeps its room.
struct AttributeSpan {
  std::size_t at;  // the name's first byte in bytes; the value follows it
  std::size_t nameLength;
  std::size_t valueLength;
};
struct AttributeTexts {
  std::vector<AttributeView> views;
  std::string bytes;
  std::vector<AttributeSpan> spans;
  // True when every view is of the host's own texts, which stay where they
  // are, unchanged, while project_generation() stays the same (our JSON
  // host's); false when they view bytes, which the next fill reuses.
  bool lasting = false;
};
// The object's attributes in the order of lo_load_list2_all_sorted: out is
// emptied and filled. Returns 1 when the object exists.
int lo_view_attributes_sorted(std::string_view store, std::string_view object,
                              AttributeTexts& out);

// Nonzero when the attribute name names a stream connection of a process block.
int vro_proc_is_stream(std::string_view attributeName, int flags);

// A number that changes whenever the host's answers may have changed (for
// our project host: a load that succeeds, reset_host; another host put in
// force; for a host table without a generation call, every report): what the
// library works out from names and settings (such as vro_proc_is_stream's
// answers) stays good while it is the same.
std::uint64_t project_generation();

// The names of a store's objects in store order, from our JSON project host
// (for the command, which reports a whole store); empty when the store is
// missing. No host table is asked.
std::vector<std::string> store_object_names(std::string_view store);

}  // namespace host
