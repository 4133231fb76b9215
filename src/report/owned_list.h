// Host lists that a report creates for one call and deletes on every path.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "host/host_list.h"

namespace repgen {

struct ListDeleter {
  void operator()(host::List* list) const { host::list2_delete(list); }
};
using OwnedList = std::unique_ptr<host::List, ListDeleter>;

// A new list holding the texts in order: the first put in with
// list2_add_item, the others with list2_append_to_end.
OwnedList make_list(std::initializer_list<std::string_view> texts);

}  // namespace repgen
