/*
 * Gives host lists out as numbers, not pointers, and turns them back. One shared table ties each
 * number to its list from hand_out until retire deletes the list. ListInUse marks a handle for a
 * scope, and in_use reads those marks.
 */
#include "interface/list_handles.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "report/report_state.h"

namespace repgen::api {

namespace {

// Handles are numbers in steps of 16 (they look like aligned addresses to a
// debugger), the first for the done-object list.
constexpr std::uintptr_t kStep = 16;
constexpr std::uintptr_t kDoneList = kStep;

struct Table {
  std::unordered_map<std::uintptr_t, host::List*> lists;
  // Only grows, so a retired number is not given to a later list: 32 first, then 48.
  std::uintptr_t next = 2 * kStep;
  std::unordered_multiset<std::uintptr_t> inUse;
};

Table& table() {
  static Table t;
  return t;
}

std::uintptr_t number_of(const repgen_list* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

repgen_list* hand_out(host::List* list) {
  Table& t = table();
  const std::uintptr_t number = t.next;
  t.lists.emplace(number, list);
  t.next += kStep;
  return reinterpret_cast<repgen_list*>(number);
}

ListHandle look_up(const repgen_list* handle) {
  const std::uintptr_t number = number_of(handle);
  // The global is read at each call, so this fixed handle follows whichever list it holds now.
  if (number == kDoneList) return ListHandle{true, true, gDone_obj_list};
  const Table& t = table();
  const auto found = t.lists.find(number);
  if (found == t.lists.end()) return ListHandle{};
  return ListHandle{true, false, found->second};
}

bool retire(const repgen_list* handle) {
  Table& t = table();
  const auto found = t.lists.find(number_of(handle));
  // The done list's handle also ends here, as its number is never in lists.
  if (found == t.lists.end()) return false;
  host::list2_delete(found->second);
  t.lists.erase(found);
  return true;
}

repgen_list* done_list_handle() { return reinterpret_cast<repgen_list*>(kDoneList); }

ListInUse::ListInUse(const repgen_list* handle) : handle_(handle) {
  table().inUse.insert(number_of(handle));
}

ListInUse::~ListInUse() {
  Table& t = table();
  const auto found = t.inUse.find(number_of(handle_));
  // Erasing by iterator drops one mark; erasing by number would drop those of nested holders too.
  if (found != t.inUse.end()) t.inUse.erase(found);
}

bool in_use(const repgen_list* handle) {
  return table().inUse.count(number_of(handle)) > 0 || number_of(handle) == kDoneList;
}

}  // namespace repgen::api
