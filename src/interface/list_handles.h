// The lists of the C interface as the host holds them: handles that the
// library checks on every call.
//
// A handle is a number that names one list, never the list's address, and
// no number is given twice. So a handle of a deleted list, or a pointer that
// no list2_create gave, names no list: the call says so and gives its
// failure, and nothing is read through it. The done-object list has one
// handle for the life of the library; it names whatever list is the
// done-object list at the time of the call (none after
// tav_gDone_obj_list_delete).
#pragma once

#include "host/host_list.h"

namespace repgen::api {

// What a handle names.
struct ListHandle {
  bool valid = false;        // a live list, or the done-object list's handle
  bool doneList = false;     // the done-object list's handle
  host::List* list = nullptr;  // the list (null: the done-object list when there is none)
};

// A new handle for list, which the table owns from now on.
repgen_list* hand_out(host::List* list);
ListHandle look_up(const repgen_list* handle);
// Deletes the list a live handle names and retires the handle; false for
// the done-object list's handle and for a handle that names no list.
bool retire(const repgen_list* handle);
// The done-object list's handle.
repgen_list* done_list_handle();

// The list a report reads from its start to its end: while it is in use, a
// host callback may read it but not change or delete it.
class ListInUse {
public:
  explicit ListInUse(const repgen_list* handle);
  ~ListInUse();
  ListInUse(const ListInUse&) = delete;
  ListInUse& operator=(const ListInUse&) = delete;

private:
  const repgen_list* handle_;
};
bool in_use(const repgen_list* handle);

}  // namespace repgen::api
