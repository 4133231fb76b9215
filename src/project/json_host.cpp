// Our JSON project host as a table of host calls: every answer comes from
// the loaded project, through the same sinks a host application uses.
#include <cstring>

#include "host/host_table.h"
#include "host/object_store.h"
#include "project/list_entries.h"
#include "project/loaded_project.h"

namespace host {

namespace {

// A string_view cannot be built from a null char pointer, so a null name from the caller is read
// as the empty name.
std::string_view text_of(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The last object found, by the names exactly as it was asked with: a table
// asks whether its object is there, then for the object's attributes, by the
// same names. It holds for the project in force when it was found, and only
// names that fit its room are kept.
class LastFound {
public:
  // Tries the kept entry first, then the project's indexes. *holder is set as soon as the store is
  // known, so a null return with *holder set means that the store exists and the object does not.
  // Misses are not kept: asking again for an absent object searches again.
  const StoredObject* find(std::string_view store, std::string_view object,
                           const Store** holder) {
    const Project& project = current_project();
    // The address alone does not prove that it is the same project: a new one may be allocated
    // where the dropped one was, so the generation must match too. Names are compared byte for
    // byte, so another letter case misses here and goes through find_store and find_object.
    if (project_ == &project && generation_ == loaded_generation() && same(store, object)) {
      *holder = store_;
      return object_;
    }
    const Store* s = project.find_store(store);
    if (!s) return nullptr;
    *holder = s;
    const StoredObject* o = s->find_object(object);
    if (o) keep(project, store, object, s, o);
    return o;
  }

private:
  static constexpr std::size_t kRoom = 64;

  bool same(std::string_view store, std::string_view object) const {
    // The lengths come first: they bound both comparisons to the bytes kept, which have no
    // terminating zero.
    return store.size() == storeLength_ && object.size() == objectLength_ &&
           std::memcmp(store.data(), storeName_, storeLength_) == 0 &&
           std::memcmp(object.data(), objectName_, objectLength_) == 0;
  }
  void keep(const Project& project, std::string_view store, std::string_view object,
            const Store* s, const StoredObject* o) {
    // Cleared first and set again last, so an entry that is given up or half written never
    // matches. A name of 64 bytes still fits; with one of 65 the return below leaves nothing kept.
    project_ = nullptr;
    if (store.size() > kRoom || object.size() > kRoom) return;
    std::memcpy(storeName_, store.data(), store.size());
    std::memcpy(objectName_, object.data(), object.size());
    storeLength_ = store.size();
    objectLength_ = object.size();
    store_ = s;
    object_ = o;
    generation_ = loaded_generation();
    project_ = &project;
  }

  const Project* project_ = nullptr;  // null: nothing kept
  std::uint64_t generation_ = 0;
  char storeName_[kRoom];
  char objectName_[kRoom];
  std::size_t storeLength_ = 0;
  std::size_t objectLength_ = 0;
  const Store* store_ = nullptr;
  const StoredObject* object_ = nullptr;
};
// The lookups of this file share this single entry, so finding a second object displaces the
// first.
LastFound lastFound;

const StoredObject* find_object(std::string_view store, std::string_view object,
                                const Store** holder = nullptr) {
  // Kept apart from *holder, which stays as the caller left it when the store is unknown.
  const Store* s = nullptr;
  const StoredObject* o = lastFound.find(store, object, &s);
  if (holder && s) *holder = s;
  return o;
}

int has_object(void*, const char* store, const char* object) {
  return json_host_has_object(text_of(store), text_of(object)) ? 1 : 0;
}

int attribute_value(void*, const char* store, const char* object, const char* attribute,
                    repgen_text* value) {
  std::string_view text;
  // An attribute whose value is empty still answers 1, with an empty text; 0 means that the store,
  // object or attribute is not there. The value goes out at its full length, zero bytes included.
  if (!json_host_attribute_view(text_of(store), text_of(object), text_of(attribute), text))
    return 0;
  return set_text(value, text.data(), text.size()) ? 1 : REPGEN_HOST_FAILED;
}

// What a zero-terminated copy of text reads.
std::string_view as_c_text(std::string_view text) { return text.substr(0, text.find('\0')); }

int attributes(void*, const char* store, const char* object, repgen_attributes* out) {
  return json_host_attributes(text_of(store), text_of(object), out);
}

// The entries lie in one vector for the whole store, which is why the store is needed beside the
// object: with first_entry 5 and entry_count 3 it appends entries 5, 6 and 7. They go after
// whatever the list already holds, and an object without entries still answers 1.
int stored_list(void*, const char* store, const char* object, repgen_list* list) {
  const Store* s = nullptr;
  const StoredObject* o = find_object(text_of(store), text_of(object), &s);
  if (!o) return 0;
  list->entries.reserve(list->entries.size() + o->entry_count);
  for (std::uint32_t i = 0; i < o->entry_count; ++i)
    list2_append_to_end(list, s->list_entries[o->first_entry + i], 0);
  return 1;
}

int open_store(void*, const char* store) {
  return current_project().find_store(text_of(store)) ? 1 : 0;
}

// open_store only looks the store up and takes nothing, so there is nothing to give back.
void release_store(void*, const char*) {}

int is_stream_attribute(void*, const char* attribute) {
  return json_host_is_stream(text_of(attribute)) ? 1 : 0;
}

int display_name(void*, const char* name, repgen_text* out) {
  return json_host_display_name(text_of(name), out);
}

// The setting's text into out; 0 when it has none.
int answer(const std::optional<std::string>& setting, repgen_text* out) {
  // A setting that is present but empty is not absent: it answers 1 with an empty text.
  if (!setting) return 0;
  return set_text(out, setting->data(), setting->size()) ? 1 : REPGEN_HOST_FAILED;
}

int host_text(void*, int key, repgen_text* out) {
  const HostSettings& settings = current_project().settings;
  switch (key) {
    case REPGEN_PROGRAM_NAME:
      return answer(settings.program_name, out);
    case REPGEN_PROGRAM_VERSION:
      return answer(settings.version, out);
    case REPGEN_PROGRAM_BUILD:
      return answer(settings.build, out);
    case REPGEN_SYSTEM_CACHE_DIR:
      return answer(settings.system_cache_dir, out);
    // An unknown key gets the same answer as a setting that the project leaves out.
    default:
      return 0;
  }
}

int sizer_template_code(void*, const char* category, const char* type, repgen_text* out) {
  const SizerTemplate* t = current_project().settings.sizer_template(text_of(category), text_of(type));
  if (!t) return 0;
  return set_text(out, t->code.data(), t->code.size()) ? 1 : REPGEN_HOST_FAILED;
}

int local_time(void*, repgen_text* out) {
  std::string text;
  default_local_time(text);
  return set_text(out, text.data(), text.size()) ? 1 : REPGEN_HOST_FAILED;
}

// A null text becomes an empty message, which still reaches the handler or prints a bare line end.
void message(void*, const char* text) { default_message(text_of(text)); }

unsigned long long generation(void*) { return loaded_generation(); }

}  // namespace

// Constant: the host in force starts as this table before any code runs.
constinit const repgen_host kJsonHostTable = {
    REPGEN_HOST_VERSION, sizeof(repgen_host), has_object,  attribute_value, attributes,
    stored_list,         open_store,          release_store, is_stream_attribute, display_name,
    host_text,           sizer_template_code, local_time,  message,         generation};

bool json_host_has_object(std::string_view store, std::string_view object) {
  return find_object(store, object) != nullptr;
}

bool json_host_attribute_view(std::string_view store, std::string_view object,
                              std::string_view attribute, std::string_view& value) {
  const StoredObject* o = find_object(store, object);
  // The object holds only positions in its project's attributes, so it must be looked up in the
  // project that it came from. On a miss, value is left as it was.
  const StoredAttribute* a = o ? current_project().find_attribute(*o, attribute) : nullptr;
  if (!a) return false;
  value = a->value();
  return true;
}

int json_host_attributes(std::string_view store, std::string_view object, repgen_attributes* out) {
  const StoredObject* o = find_object(store, object);
  if (!o) return 0;
  const Project& project = current_project();
  // Most projects hold no zero byte in any text: their texts need no search.
  const bool cut = project.texts.holds_zero_byte();
  if (out && out->countOnly) {
    // Added to the count, not stored over it, and no text is read.
    out->count += o->attribute_count;
    return 1;
  }
  // The project's texts last until another project is put in force: the
  // sink takes views of them where it can, copies where it must.
  std::vector<AttributeView>* views = lasting_room(out, o->attribute_count);
  // No views is not a failure in itself, as the loop then falls back to add_attribute; only the
  // fault tells that making room failed.
  if (out && out->fault) return REPGEN_HOST_FAILED;
  // The loader left this range in name order, so the attributes go out sorted without a sort here.
  for (std::uint32_t i = 0; i < o->attribute_count; ++i) {
    const StoredAttribute& a = project.attributes[o->first_attribute + i];
    std::string_view name = project.name_of(a);
    std::string_view value = a.value();
    // A five-byte text "ab\0cd" becomes "ab"; a text without a zero byte stays whole.
    if (cut) {
      name = as_c_text(name);
      value = as_c_text(value);
    }
    if (views)
      views->push_back({name, value});
    else if (!add_attribute(out, name.data(), name.size(), value.data(), value.size()))
      return REPGEN_HOST_FAILED;
  }
  return 1;
}

bool json_host_is_stream(std::string_view attribute) {
  return current_project().settings.is_stream_attribute(attribute);
}

const std::string_view* json_host_display_view(std::string_view name) {
  return current_project().settings.display_name(name);
}

int json_host_display_name(std::string_view name, repgen_text* out) {
  const std::string_view* display = json_host_display_view(name);
  if (!display) return 0;
  return set_text(out, display->data(), display->size()) ? 1 : REPGEN_HOST_FAILED;
}

// The names are copied, so the result outlives the project. They come in file order, and an
// unknown store gives the same empty list as a store without objects.
std::vector<std::string> store_object_names(std::string_view store) {
  std::vector<std::string> names;
  const Store* s = current_project().find_store(store);
  if (!s) return names;
  names.reserve(s->objects.size());
  for (const auto& o : s->objects) names.emplace_back(o.name);
  return names;
}

}  // namespace host
