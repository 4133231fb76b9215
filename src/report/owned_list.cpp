/*
 * Fills a new host list from the given texts, under an owner from the start, so an exception
 * midway still frees it.
 */
#include "report/owned_list.h"

namespace repgen {

OwnedList make_list(std::initializer_list<std::string_view> texts) {
  OwnedList list(host::list2_create());
  bool first = true;
  for (std::string_view text : texts) {
    if (first)
      host::list2_add_item(list.get(), text, 0, 0);
    else
      host::list2_append_to_end(list.get(), text, 0);
    first = false;
  }
  return list;
}

}  // namespace repgen
