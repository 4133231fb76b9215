// Reads of the loaded project's object stores.
#include "host/object_store.h"

#include <memory>

#include "project/list_entries.h"
#include "project/loaded_project.h"

namespace host {

namespace {

// Sets holder as soon as the store is known, so it can be filled even when the result is null
// because the object is missing; an unknown store leaves it untouched.
const StoredObject* find_object(std::string_view store, std::string_view object,
                                const Store** holder = nullptr) {
  const Store* s = current_project().find_store(store);
  if (!s) return nullptr;
  if (holder) *holder = s;
  return s->find_object(object);
}

const StoredAttribute* find_attribute(std::string_view store, std::string_view object,
                                      std::string_view attribute) {
  const StoredObject* o = find_object(store, object);
  return o ? current_project().find_attribute(*o, attribute) : nullptr;
}

}  // namespace

int _ov_ld_31(std::string_view store) { return current_project().find_store(store) ? 1 : 0; }

int _ov_ld_33(std::string_view /*store*/) { return 1; }

int _ov_af3_2(std::string_view store) { return _ov_ld_31(store); }

int _ov_af3_5(std::string_view /*store*/) { return 1; }

// The result tells a missing attribute from one whose value equals defaultText. An attribute
// stored with an empty value gives "" and 1, not the default.
int _ov_ld_10(std::string_view store, std::string_view object, std::string_view attribute,
              std::string& out, std::string_view defaultText) {
  const StoredAttribute* a = find_attribute(store, object, attribute);
  out = a ? a->value() : defaultText;
  return a ? 1 : 0;
}

int _ov_ld_27(std::string_view store, std::string_view object) {
  return find_object(store, object) ? 1 : 0;
}

// The answer is about attributes alone: an object that has only list entries gives 0, just as an
// unknown object does.
int _ov_ld_28(std::string_view store, std::string_view object, std::string& out) {
  out.clear();
  const StoredObject* o = find_object(store, object);
  return o && o->attribute_count > 0 ? 1 : 0;
}

int _ov_af3_32(std::string_view store, std::string_view object) { return _ov_ld_27(store, object); }

// number may be null. There is no default text here, so a missing attribute leaves out empty and
// the result 0.
int _ov_af3_9(std::string_view store, std::string_view object, std::string_view attribute,
              std::string& out, double* number, int /*flags*/) {
  if (number) *number = 0;
  const StoredAttribute* a = find_attribute(store, object, attribute);
  if (a)
    out = a->value();
  else
    out.clear();
  return a ? 1 : 0;
}

// Counts line feeds, then adds one for an unfinished last line: "a\nb" has one feed and gives 2,
// "a\n" gives 1, and "a\n\nb" gives 3 because an empty line between feeds counts too.
int _ov_af3_22(std::string_view value) {
  if (value.empty()) return 0;
  int elements = 0;
  for (char c : value)
    if (c == '\n') ++elements;
  // A final line feed ends the last element; otherwise the last one runs to
  // the end of the text.
  return value.back() == '\n' ? elements : elements + 1;
}

// Takes the first line off value and puts it in out: "a\nb" gives "a" and leaves "b", and the next
// call gives "b" and leaves "". A loop must stop on the result 0, not on an empty out, since an
// empty line also gives "" but returns 1.
int _ov_af3_24(std::string& value, std::string& out) {
  if (value.empty()) {
    out.clear();
    return 0;
  }
  const size_t feed = value.find('\n');
  if (feed == std::string::npos) {
    out.swap(value);
    // After the swap value holds the old text of out, which would otherwise be read as further
    // elements.
    value.clear();
  } else {
    out.assign(value, 0, feed);
    value.erase(0, feed + 1);
  }
  return 1;
}

// The caller owns the list. An unknown store or object gives an empty list, not null.
List* lo_load_list2(std::string_view store, std::string_view object) {
  // Held here until it is whole, so that a lack of memory leaks nothing.
  std::unique_ptr<List> list(list2_create());
  const Store* s = nullptr;
  const StoredObject* o = find_object(store, object, &s);
  if (!o) return list.release();
  // An object's entries lie side by side in its store's list_entries: with first_entry 5 and
  // entry_count 3 they are 5, 6 and 7. That is why the store is needed as well as the object.
  list->entries.reserve(o->entry_count);
  for (std::uint32_t i = 0; i < o->entry_count; ++i)
    list2_append_to_end(list.get(), s->list_entries[o->first_entry + i], 0);
  return list.release();
}

// Either pointer may be null when that list is not wanted. Names and values are appended in step,
// so equal positions belong together. No sorting happens here: the loader already put each
// object's attributes in order by name.
int lo_load_list2_all_sorted(std::string_view store, std::string_view object, List** names,
                             List** values) {
  // The caller gets the lists when they are whole; a lack of memory on the
  // way leaks nothing.
  std::unique_ptr<List> n(names ? list2_create() : nullptr);
  std::unique_ptr<List> v(values ? list2_create() : nullptr);
  const StoredObject* o = find_object(store, object);
  int found = 0;
  if (o) {
    const Project& project = current_project();
    if (n) n->entries.reserve(o->attribute_count);
    if (v) v->entries.reserve(o->attribute_count);
    for (std::uint32_t i = 0; i < o->attribute_count; ++i) {
      const StoredAttribute& a = project.attributes[o->first_attribute + i];
      list2_append_to_end(n.get(), project.name_of(a), 0);
      list2_append_to_end(v.get(), a.value(), 0);
    }
    found = 1;
  }
  // Reached for an unknown object too, so the caller then gets empty lists along with the result
  // 0.
  if (names) *names = n.release();
  if (values) *values = v.release();
  return found;
}

namespace {

// What a zero-terminated copy of text reads.
std::string_view as_c_text(std::string_view text) {
  // Without a zero byte find gives npos, and substr then keeps the whole text.
  return text.substr(0, text.find('\0'));
}

}  // namespace

// An object without attributes gives 1 and an empty out; an unknown one gives 0.
int lo_view_attributes_sorted(std::string_view store, std::string_view object,
                              std::vector<AttributeView>& out) {
  out.clear();
  const StoredObject* o = find_object(store, object);
  if (!o) return 0;
  const Project& project = current_project();
  // Most projects hold no zero byte in any text: their texts need no search.
  const bool cut = project.texts.holds_zero_byte();
  out.reserve(o->attribute_count);
  for (std::uint32_t i = 0; i < o->attribute_count; ++i) {
    const StoredAttribute& a = project.attributes[o->first_attribute + i];
    const std::string_view name = project.name_of(a);
    out.push_back(cut ? AttributeView{as_c_text(name), as_c_text(a.value())}
                      : AttributeView{name, a.value()});
  }
  return 1;
}

int vro_proc_is_stream(std::string_view attributeName, int /*flags*/) {
  return current_project().settings.is_stream_attribute(attributeName) ? 1 : 0;
}

// The names are copies in the order of the file, so they outlast a later load. An unknown store
// looks the same as an empty one.
std::vector<std::string> store_object_names(std::string_view store) {
  std::vector<std::string> names;
  const Store* s = current_project().find_store(store);
  if (!s) return names;
  names.reserve(s->objects.size());
  for (const auto& o : s->objects) names.emplace_back(o.name);
  return names;
}

}  // namespace host
