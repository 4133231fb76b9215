#include "memory_plant_host.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <simdjson.h>

namespace repgen::bench {

namespace {

// out = name with ASCII letters in small letters (out keeps its room).
void fold_into(std::string_view name, std::string& out) {
  out.assign(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

std::string folded(std::string_view name) {
  std::string out;
  fold_into(name, out);
  return out;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

struct Object {
  std::vector<std::pair<std::string, std::string>> attributes;  // in name order
  std::vector<std::string> list;
  bool listed = false;
};

// A value as the project file means it: a string, a number as written, or
// lines joined with line feeds.
std::string value_text(simdjson::ondemand::value value) {
  using simdjson::ondemand::json_type;
  switch (value.type()) {
    case json_type::string:
      return std::string(std::string_view(value.get_string()));
    case json_type::array: {
      std::string joined;
      bool first = true;
      for (auto line : value.get_array()) {
        if (!first) joined += '\n';
        first = false;
        joined += std::string_view(line.get_string());
      }
      return joined;
    }
    default: {
      std::string_view raw = value.raw_json_token();
      while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\n' || raw.back() == '\r' ||
                              raw.back() == '\t'))
        raw.remove_suffix(1);
      return std::string(raw);
    }
  }
}

}  // namespace

struct MemoryPlantHost::Stores {
  // Folded store name -> folded object name -> object.
  std::unordered_map<std::string, std::unordered_map<std::string, Object>> stores;
  std::unordered_map<std::string, std::string> displayNames;  // folded name -> shown
  struct Sizer {
    std::string category, type, code;
  };
  std::vector<Sizer> sizers;
  std::string scratch;

  const Object* find(const char* store, const char* object) {
    fold_into(store, scratch);
    const auto s = stores.find(scratch);
    if (s == stores.end()) return nullptr;
    fold_into(object, scratch);
    const auto o = s->second.find(scratch);
    return o == s->second.end() ? nullptr : &o->second;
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
  const Object* o = of(c).find(store, object);
  if (!o) return 0;
  for (const auto& [name, text] : o->attributes)
    if (same_name(name, attribute))
      return repgen_text_set(value, text.data(), text.size()) ? 1 : REPGEN_HOST_FAILED;
  return 0;
}

int attributes(void* c, const char* store, const char* object, repgen_attributes* out) {
  const Object* o = of(c).find(store, object);
  if (!o) return 0;
  for (const auto& [name, text] : o->attributes)
    if (!repgen_attribute_add(out, name.data(), name.size(), text.data(), text.size()))
      return REPGEN_HOST_FAILED;
  return 1;
}

int stored_list(void* c, const char* store, const char* object, repgen_list* list) {
  const Object* o = of(c).find(store, object);
  if (!o || !o->listed) return 0;
  for (const std::string& entry : o->list) list2_append_to_end(list, entry.c_str(), 0);
  return 1;
}

int display_name(void* c, const char* name, repgen_text* out) {
  Stores& s = of(c);
  fold_into(name, s.scratch);
  const auto d = s.displayNames.find(s.scratch);
  if (d == s.displayNames.end()) return 0;
  return repgen_text_set(out, d->second.data(), d->second.size());
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

int sizer_template_code(void* c, const char* category, const char* type, repgen_text* out) {
  for (const Stores::Sizer& t : of(c).sizers)
    if (same_name(t.category, trimmed(category)) && same_name(t.type, trimmed(type)))
      return repgen_text_set(out, t.code.data(), t.code.size());
  return 0;
}

// The stores never change while the benchmark runs.
unsigned long long generation(void*) { return 1; }

}  // namespace

MemoryPlantHost::MemoryPlantHost() : stores_(new Stores) {}

MemoryPlantHost::~MemoryPlantHost() { delete stores_; }

bool MemoryPlantHost::load(const std::string& projectFile, std::string& error) {
  using namespace simdjson;
  try {
    padded_string json = padded_string::load(projectFile);
    ondemand::parser parser;
    ondemand::document doc = parser.iterate(json);
    for (auto section : doc.get_object()) {
      const std::string_view key = section.unescaped_key();
      if (key == "stores") {
        for (auto store : section.value().get_object()) {
          auto& objects = stores_->stores[folded(std::string_view(store.unescaped_key()))];
          for (auto member : store.value().get_object()) {
            Object& o = objects[folded(std::string_view(member.unescaped_key()))];
            for (auto part : member.value().get_object()) {
              const std::string_view what = part.unescaped_key();
              if (what == "attributes") {
                for (auto a : part.value().get_object())
                  o.attributes.emplace_back(std::string(std::string_view(a.unescaped_key())),
                                            value_text(a.value()));
              } else if (what == "list") {
                o.listed = true;
                for (auto entry : part.value().get_array())
                  o.list.emplace_back(std::string_view(entry.get_string()));
              }
            }
            std::sort(o.attributes.begin(), o.attributes.end(), [](const auto& a, const auto& b) {
              const std::string fa = folded(a.first), fb = folded(b.first);
              return fa != fb ? fa < fb : a.first < b.first;
            });
          }
        }
      } else if (key == "display_names") {
        for (auto d : section.value().get_object())
          stores_->displayNames[folded(std::string_view(d.unescaped_key()))] =
              std::string(std::string_view(d.value().get_string()));
      } else if (key == "sizer_templates") {
        for (auto t : section.value().get_array()) {
          Stores::Sizer s;
          for (auto f : t.get_object()) {
            const std::string_view k = f.unescaped_key();
            std::string v(std::string_view(f.value().get_string()));
            (k == "category" ? s.category : k == "type" ? s.type : s.code) = std::move(v);
          }
          s.category = std::string(trimmed(s.category));
          s.type = std::string(trimmed(s.type));
          stores_->sizers.push_back(std::move(s));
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
