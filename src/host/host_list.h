// Host lists: ordered texts passed between the host and the library.
//
// A list holds copies of the texts given to it, each with a 64-bit value
// that the library sets to 0 and never reads. Positions count from 0. Every
// comparison (membership, location, removal) ignores ASCII letter case; a
// removal takes the first equal entry. Appending, reading by position,
// length and membership are O(1) amortised, so the done-object list can be
// asked once per object of a large report; location and removal scan the
// entries.
//
// Lists made by list2_create, list2_copy or the store loaders belong to
// whoever asked for them and are freed with list2_delete. Every function
// accepts a null list: it has length 0, holds nothing, and changes to it are
// ignored (list2_append_to_end and list2_add_item give 0).
#pragma once

#include <functional>
#include <string_view>

// The list itself is the host's: the library holds it only by handle.
struct repgen_list;

namespace host {

using List = repgen_list;

// A new empty list, the caller's to delete.
List* list2_create();
// Frees the list and its entries.
void list2_delete(List* list);
// True for a list that list2_create (or list2_copy, or a store loader) made
// and list2_delete has not freed; false for any other pointer, which it
// never reads through. The C interface checks the host's handles with it.
bool list2_is_list(const List* list);
// Used on a new empty list; the list then holds text as its one entry. On a
// list with entries, text goes in front of them.
int list2_add_item(List* list, std::string_view text, long long value, int flags);
// Adds a copy of text as the last entry; 1 when added.
int list2_append_to_end(List* list, std::string_view text, long long value);
// The number of entries.
int list2_length(const List* list);
// The text at index, or null when there is none; *value (when given) gets the
// value, 0 when there is none.
// The pointer stays valid until the list is changed.
const char* list2_get_item(const List* list, int index, long long* value);
// The whole text at index (zero bytes included), or an empty text when there
// is none; valid until the list is changed.
std::string_view list2_text_at(const List* list, int index);
// Position of the first entry equal to text; list2_length(list) when there is none,
// a position at which list2_get_item gives null.
int list2_get_item_location(const List* list, std::string_view text);
// Nonzero when an entry equals text.
int list2_member(const List* list, std::string_view text);
// Reverses the order of the entries in place.
void list2_reverse(List* list);
// Removes the first entry equal to text; 1 when one was removed.
int list2_delete_item(List* list, std::string_view text);
// A new list with the same entries in the same order (empty for a null list).
List* list2_copy(const List* list);
// Removes the first entry equal to text from names and the entry at the same
// position from values; 1 when one was removed.
int list2_delete_slot(List* names, List* values, std::string_view text);
// Keeps, in their order, the entries of names whose text (as its
// zero-terminated form reads) keep says to keep, and of values the entries at
// the same positions; entries of values past the end of names stay. One pass.
void list2_keep_slots(List* names, List* values,
                      const std::function<bool(std::string_view)>& keep);

}  // namespace host
