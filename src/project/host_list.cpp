// Host lists: a vector of entries, and a count of each text (letter case
// ignored) that is built the first time a list is asked whether it holds a
// text; from then on every change keeps it right.
#include "project/list_entries.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_set>

namespace host {

namespace {

void count_all(const List& list) {
  if (list.counted) return;
  list.counts.reserve(list.entries.size());
  for (const auto& e : list.entries) list.counts.add(e.text);
  list.counted = true;
}

void note_added(List& list, std::string_view text) {
  if (!list.counted) return;
  list.counts.add(text);
}

void note_removed(List& list, std::string_view text) {
  if (!list.counted) return;
  list.counts.remove(text);
}

// Position of the first entry equal to text, or the length.
size_t find_first(const List& list, std::string_view text) {
  // Most entries differ in length: told apart here, without the call.
  for (size_t i = 0; i < list.entries.size(); ++i)
    if (list.entries[i].text.size() == text.size() && fold_equal(list.entries[i].text, text))
      return i;
  return list.entries.size();
}

void erase_at(List& list, size_t position) {
  note_removed(list, list.entries[position].text);
  list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(position));
}

// Keeps the entries at the positions that keep marks, and every entry past
// its end; the counts are made again when next asked for.
void keep_marked(List& list, const std::vector<bool>& keep) {
  size_t kept = 0;
  for (size_t i = 0; i < list.entries.size(); ++i) {
    if (i < keep.size() && !keep[i]) continue;
    if (kept != i) list.entries[kept] = std::move(list.entries[i]);
    ++kept;
  }
  list.entries.resize(kept);
  list.counts.clear();
  list.counted = false;
}

int as_int(size_t n) { return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n); }

}  // namespace

namespace {

// Every list made and not yet freed, by address.
std::unordered_set<const List*>& live_lists() {
  static std::unordered_set<const List*> lists;
  return lists;
}

List* made(std::unique_ptr<List> list) {
  live_lists().insert(list.get());
  return list.release();
}

}  // namespace

List* list2_create() { return made(std::make_unique<List>()); }

void list2_delete(List* list) {
  if (!list) return;
  live_lists().erase(list);
  delete list;
}

bool list2_is_list(const List* list) { return list && live_lists().count(list) > 0; }

int list2_add_item(List* list, std::string_view text, long long value, int /*flags*/) {
  if (!list) return 0;
  list->entries.insert(list->entries.begin(), List::Entry{std::string(text), value});
  note_added(*list, text);
  return 1;
}

int list2_append_to_end(List* list, std::string_view text, long long value) {
  if (!list) return 0;
  list->entries.push_back(List::Entry{std::string(text), value});
  note_added(*list, text);
  return 1;
}

int list2_length(const List* list) { return list ? as_int(list->entries.size()) : 0; }

const char* list2_get_item(const List* list, int index, long long* value) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->entries.size()) {
    if (value) *value = 0;
    return nullptr;
  }
  const auto& e = list->entries[static_cast<size_t>(index)];
  if (value) *value = e.value;
  return e.text.c_str();
}

std::string_view list2_text_at(const List* list, int index) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->entries.size()) return {};
  return list->entries[static_cast<size_t>(index)].text;
}

int list2_get_item_location(const List* list, std::string_view text) {
  if (!list) return 0;
  return as_int(find_first(*list, text));
}

int list2_member(const List* list, std::string_view text) { return list ? list->Contains(text) : 0; }

void list2_reverse(List* list) {
  if (list) std::reverse(list->entries.begin(), list->entries.end());
}

int list2_delete_item(List* list, std::string_view text) {
  if (!list) return 0;
  const size_t at = find_first(*list, text);
  if (at == list->entries.size()) return 0;
  erase_at(*list, at);
  return 1;
}

List* list2_copy(const List* list) {
  auto copy = std::make_unique<List>();
  if (list) copy->entries = list->entries;
  return made(std::move(copy));
}

int list2_delete_slot(List* names, List* values, std::string_view text) {
  if (!names) return 0;
  const size_t at = find_first(*names, text);
  if (at == names->entries.size()) return 0;
  erase_at(*names, at);
  if (values && at < values->entries.size()) erase_at(*values, at);
  return 1;
}

void list2_keep_slots(List* names, List* values,
                      const std::function<bool(std::string_view)>& keep) {
  if (!names) return;
  std::vector<bool> marks(names->entries.size());
  for (size_t i = 0; i < marks.size(); ++i)
    marks[i] = keep(std::string_view(names->entries[i].text.c_str()));
  keep_marked(*names, marks);
  if (values) keep_marked(*values, marks);
}

}  // namespace host

int repgen_list::Contains(std::string_view text) const {
  // A short list nobody has counted yet (an exclusion list, a template list)
  // is looked through: cheaper than hashing the text.
  constexpr std::size_t kLookedThrough = 32;
  if (!counted && entries.size() <= kLookedThrough) {
    // Most entries differ in length: told apart here, without the call.
    for (const Entry& e : entries)
      if (e.text.size() == text.size() && host::fold_equal(e.text, text)) return 1;
    return 0;
  }
  host::count_all(*this);
  return counts.count(text) > 0 ? 1 : 0;
}
