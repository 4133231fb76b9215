#include "memory_plant_host.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <simdjson.h>

namespace repgen::bench {

namespace {

// Names are matched without regard to the case of ASCII letters.
char folded_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (folded_char(a[i]) != folded_char(b[i])) return false;
  return true;
}

// Name order: by the folded names, then by the names as written.
bool name_less(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(folded_char(a[i]));
    const auto y = static_cast<unsigned char>(folded_char(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::uint64_t folded_hash(std::string_view name, std::uint64_t seed) {
  std::uint64_t h = 14695981039346656037ull ^ seed;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(folded_char(c));
    h *= 1099511628211ull;
  }
  return h ^ (h >> 29);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A text of the host's, as its place in the one block that holds them all.
struct Text {
  std::uint32_t at = 0, length = 0;
};

struct Attribute {
  Text name, value;
};

struct Object {
  std::uint32_t store = 0;
  Text name;
  std::uint32_t firstAttribute = 0, attributeCount = 0;
  std::uint32_t firstEntry = 0, entryCount = 0;
  bool listed = false;
};

struct DisplayName {
  Text name, shown;
};

// Which lengths and first letters the display names have. Every value of
// every table is asked about, most of them numbers that no display name
// resembles; this turns most of them away before the name is hashed.
class NameShapes {
public:
  void add(std::string_view name) {
    lengths_[std::min<std::size_t>(name.size(), kLong)] = true;
    if (!name.empty()) firsts_[static_cast<unsigned char>(folded_char(name[0]))] = true;
  }
  bool rules_out(std::string_view name) const {
    if (!lengths_[std::min<std::size_t>(name.size(), kLong)]) return true;
    return !name.empty() && !firsts_[static_cast<unsigned char>(folded_char(name[0]))];
  }

private:
  static constexpr std::size_t kLong = 64;
  bool lengths_[kLong + 1] = {};
  bool firsts_[256] = {};
};

// An open-addressed index of records by folded name (and store), kept at
// most half full, so that a name it does not hold, the common question for
// display names, is mostly answered by the first slot it looks at.
class NameTable {
public:
  static constexpr std::uint32_t kEmpty = 0xffffffffu;

  void build(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    slots_.assign(size, Slot{0, kEmpty});
    mask_ = size - 1;
  }
  // Adds record under hash; the caller has made sure it is not there yet.
  void add(std::uint64_t hash, std::uint32_t record) {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_)
      if (slots_[i].record == kEmpty) {
        slots_[i] = {tag_of(hash), record};
        return;
      }
  }
  // The first record under hash that matches holds, or kEmpty.
  template <class Matches>
  std::uint32_t find(std::uint64_t hash, Matches&& matches) const {
    if (slots_.empty()) return kEmpty;
    const std::uint32_t tag = tag_of(hash);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.record == kEmpty) return kEmpty;
      if (slot.tag == tag && matches(slot.record)) return slot.record;
    }
  }

private:
  struct Slot {
    std::uint32_t tag, record;
  };
  static std::uint32_t tag_of(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

// Every text of the plant (names, values, list entries) lies in `texts`; the
// records below hold their places in it. Each object's attributes are kept
// together in name order, so that an object is read front to back.
struct MemoryPlantHost::Stores {
  std::string texts;
  std::vector<Text> storeNames;
  std::vector<Object> objects;
  std::vector<Attribute> attributes;
  std::vector<Text> entries;
  std::vector<DisplayName> displayNames;
  NameTable objectIndex, displayIndex;
  NameShapes displayShapes;
  struct Sizer {
    std::string category, type, code;
  };
  std::vector<Sizer> sizers;

  std::string_view view(Text t) const { return {texts.data() + t.at, t.length}; }

  Text keep(std::string_view bytes) {
    const Text t{static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(bytes.size())};
    texts.append(bytes);
    return t;
  }

  std::uint32_t store_of(std::string_view name) const {
    for (std::uint32_t i = 0; i < storeNames.size(); ++i)
      if (same_name(view(storeNames[i]), name)) return i;
    return NameTable::kEmpty;
  }

  const Object* find(const char* store, const char* object) const {
    const std::uint32_t s = store_of(store);
    if (s == NameTable::kEmpty) return nullptr;
    const std::string_view name = object;
    const std::uint32_t found = objectIndex.find(folded_hash(name, s), [&](std::uint32_t o) {
      return objects[o].store == s && same_name(view(objects[o].name), name);
    });
    return found == NameTable::kEmpty ? nullptr : &objects[found];
  }

  void index() {
    objectIndex.build(objects.size());
    for (std::uint32_t o = 0; o < objects.size(); ++o)
      objectIndex.add(folded_hash(view(objects[o].name), objects[o].store), o);
    displayIndex.build(displayNames.size());
    for (std::uint32_t d = 0; d < displayNames.size(); ++d) {
      displayIndex.add(folded_hash(view(displayNames[d].name), 0), d);
      displayShapes.add(view(displayNames[d].name));
    }
  }
};

namespace {

using Stores = MemoryPlantHost::Stores;
Stores& of(void* context) { return *static_cast<Stores*>(context); }

int has_object(void* c, const char* store, const char* object) {
  return of(c).find(store, object) ? 1 : 0;
}

int attribute_value(void* c, const char* store, const char* object, const char* attribute,
                    repgen_text* value) {
  const Stores& s = of(c);
  const Object* o = s.find(store, object);
  if (!o) return 0;
  const std::string_view wanted = attribute;
  for (std::uint32_t i = 0; i < o->attributeCount; ++i) {
    const Attribute& a = s.attributes[o->firstAttribute + i];
    if (same_name(s.view(a.name), wanted))
      return repgen_text_set(value, s.texts.data() + a.value.at, a.value.length)
                 ? 1
                 : REPGEN_HOST_FAILED;
  }
  return 0;
}

int attributes(void* c, const char* store, const char* object, repgen_attributes* out) {
  const Stores& s = of(c);
  const Object* o = s.find(store, object);
  if (!o) return 0;
  for (std::uint32_t i = 0; i < o->attributeCount; ++i) {
    const Attribute& a = s.attributes[o->firstAttribute + i];
    if (!repgen_attribute_add(out, s.texts.data() + a.name.at, a.name.length,
                              s.texts.data() + a.value.at, a.value.length))
      return REPGEN_HOST_FAILED;
  }
  return 1;
}

int stored_list(void* c, const char* store, const char* object, repgen_list* list) {
  const Stores& s = of(c);
  const Object* o = s.find(store, object);
  if (!o || !o->listed) return 0;
  // Entries are kept zero-terminated in the block, as the list call takes them.
  for (std::uint32_t i = 0; i < o->entryCount; ++i)
    list2_append_to_end(list, s.texts.data() + s.entries[o->firstEntry + i].at, 0);
  return 1;
}

int display_name(void* c, const char* name, repgen_text* out) {
  const Stores& s = of(c);
  const std::string_view wanted = name;
  if (s.displayShapes.rules_out(wanted)) return 0;
  const std::uint32_t found = s.displayIndex.find(folded_hash(wanted, 0), [&](std::uint32_t d) {
    return same_name(s.view(s.displayNames[d].name), wanted);
  });
  if (found == NameTable::kEmpty) return 0;
  const Text shown = s.displayNames[found].shown;
  return repgen_text_set(out, s.texts.data() + shown.at, shown.length);
}

int sizer_template_code(void* c, const char* category, const char* type, repgen_text* out) {
  for (const Stores::Sizer& t : of(c).sizers)
    if (same_name(t.category, trimmed(category)) && same_name(t.type, trimmed(type)))
      return repgen_text_set(out, t.code.data(), t.code.size());
  return 0;
}

// The stores never change while the benchmark runs.
unsigned long long generation(void*) { return 1; }

// Appends a value as the project file means it to the block: a string, a
// number as written, or lines joined with line feeds.
Text keep_value(Stores& s, simdjson::ondemand::value value) {
  using simdjson::ondemand::json_type;
  const auto at = static_cast<std::uint32_t>(s.texts.size());
  switch (value.type()) {
    case json_type::string:
      s.texts.append(std::string_view(value.get_string()));
      break;
    case json_type::array: {
      bool first = true;
      for (auto line : value.get_array()) {
        if (!first) s.texts += '\n';
        first = false;
        s.texts.append(std::string_view(line.get_string()));
      }
      break;
    }
    default: {
      std::string_view raw = value.raw_json_token();
      while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\n' || raw.back() == '\r' ||
                              raw.back() == '\t'))
        raw.remove_suffix(1);
      s.texts.append(raw);
    }
  }
  return {at, static_cast<std::uint32_t>(s.texts.size() - at)};
}

// Reads one object's attributes and list into the block, its attributes in
// name order.
void read_object(Stores& s, std::uint32_t store, std::string_view name,
                 simdjson::ondemand::object member) {
  Object o;
  o.store = store;
  o.name = s.keep(name);
  o.firstAttribute = static_cast<std::uint32_t>(s.attributes.size());
  o.firstEntry = static_cast<std::uint32_t>(s.entries.size());
  for (auto part : member) {
    const std::string_view what = part.unescaped_key();
    if (what == "attributes") {
      for (auto a : part.value().get_object()) {
        const Text attributeName = s.keep(std::string_view(a.unescaped_key()));
        s.attributes.push_back({attributeName, keep_value(s, a.value())});
      }
    } else if (what == "list") {
      o.listed = true;
      for (auto entry : part.value().get_array()) {
        s.entries.push_back(s.keep(std::string_view(entry.get_string())));
        s.texts += '\0';
      }
    }
  }
  o.attributeCount = static_cast<std::uint32_t>(s.attributes.size()) - o.firstAttribute;
  o.entryCount = static_cast<std::uint32_t>(s.entries.size()) - o.firstEntry;
  const auto first = s.attributes.begin() + o.firstAttribute;
  std::stable_sort(first, s.attributes.end(), [&s](const Attribute& a, const Attribute& b) {
    return name_less(s.view(a.name), s.view(b.name));
  });
  s.objects.push_back(o);
}

}  // namespace

MemoryPlantHost::MemoryPlantHost() : stores_(new Stores) {}

MemoryPlantHost::~MemoryPlantHost() { delete stores_; }

bool MemoryPlantHost::load(const std::string& projectFile, std::string& error) {
  using namespace simdjson;
  Stores& s = *stores_;
  try {
    padded_string json = padded_string::load(projectFile);
    if (json.size() > 0xffffffffu / 2) {
      error = projectFile + ": larger than the benchmark host keeps";
      return false;
    }
    // The texts take no more room than the file that writes them.
    s.texts.reserve(json.size());
    ondemand::parser parser;
    ondemand::document doc = parser.iterate(json);
    for (auto section : doc.get_object()) {
      const std::string_view key = section.unescaped_key();
      if (key == "stores") {
        for (auto store : section.value().get_object()) {
          const std::string_view storeName = store.unescaped_key();
          std::uint32_t id = s.store_of(storeName);
          if (id == NameTable::kEmpty) {
            id = static_cast<std::uint32_t>(s.storeNames.size());
            s.storeNames.push_back(s.keep(storeName));
          }
          for (auto member : store.value().get_object())
            read_object(s, id, std::string_view(member.unescaped_key()),
                        member.value().get_object());
        }
      } else if (key == "display_names") {
        for (auto d : section.value().get_object()) {
          const Text name = s.keep(std::string_view(d.unescaped_key()));
          s.displayNames.push_back({name, s.keep(std::string_view(d.value().get_string()))});
        }
      } else if (key == "sizer_templates") {
        for (auto t : section.value().get_array()) {
          Stores::Sizer sizer;
          for (auto f : t.get_object()) {
            const std::string_view k = f.unescaped_key();
            std::string v(std::string_view(f.value().get_string()));
            (k == "category" ? sizer.category : k == "type" ? sizer.type : sizer.code) =
                std::move(v);
          }
          sizer.category = std::string(trimmed(sizer.category));
          sizer.type = std::string(trimmed(sizer.type));
          s.sizers.push_back(std::move(sizer));
        }
      } else if (key != "report") {
        error = "the benchmark host does not serve \"" + std::string(key) + "\"";
        return false;
      }
    }
  } catch (const simdjson_error& e) {
    error = projectFile + ": " + e.what();
    return false;
  }
  s.index();
  return true;
}

bool MemoryPlantHost::install() {
  repgen_host table{};
  table.version = REPGEN_HOST_VERSION;
  table.size = sizeof table;
  table.has_object = has_object;
  table.attribute_value = attribute_value;
  table.attributes = attributes;
  table.stored_list = stored_list;
  table.display_name = display_name;
  table.sizer_template_code = sizer_template_code;
  table.generation = generation;
  return repgen_use_host(&table, stores_) == 1;
}

}  // namespace repgen::bench
