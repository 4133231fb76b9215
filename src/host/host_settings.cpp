#include "host/host_settings.h"

#include <cstdint>

#include "host/text_utils.h"

#ifndef REPGEN_VERSION_TEXT
#define REPGEN_VERSION_TEXT "1.0.0"
#endif

namespace host {

namespace {

// The stream-connection attributes of a process block when the project file
// does not list its own.
const std::unordered_set<std::string_view, FoldHash, FoldEqual>& default_stream_attributes() {
  static const std::unordered_set<std::string_view, FoldHash, FoldEqual> names = {
      "Feed",    "Feeds",    "Feed Streams",    "Inlet",  "Inlets",  "Inlet Streams",
      "Product", "Products", "Product Streams", "Outlet", "Outlets", "Outlet Streams"};
  return names;
}

// Every attribute of every object is asked about; most names differ from
// all stream names in their length or their first letter, which is told
// without hashing the name.
struct QuickReject {
  explicit QuickReject(const std::unordered_set<std::string_view, FoldHash, FoldEqual>& names) {
    for (std::string_view name : names) {
      if (name.size() >= 64 || name.empty()) {
        all = true;
        continue;
      }
      lengths |= std::uint64_t{1} << name.size();
      firsts[fold_char(static_cast<unsigned char>(name[0]))] = true;
    }
  }
  bool rejects(std::string_view name) const {
    if (all) return false;
    if (name.size() >= 64 || !((lengths >> name.size()) & 1)) return true;
    return !firsts[fold_char(static_cast<unsigned char>(name[0]))];
  }
  bool all = false;  // a name this filter cannot tell
  std::uint64_t lengths = 0;
  bool firsts[256] = {};
};

}  // namespace

HostSettings::HostSettings()
    : program_name("repgen"), version(REPGEN_VERSION_TEXT), build("1"), system_cache_dir("cache") {}

bool HostSettings::is_stream_attribute(std::string_view name) const {
  if (!streams_listed) {
    static const QuickReject quick(default_stream_attributes());
    if (quick.rejects(name)) return false;
  }
  const auto& names = streams_listed ? stream_attributes : default_stream_attributes();
  return names.find(name) != names.end();
}

const std::string_view* HostSettings::display_name(std::string_view name) const {
  auto it = display_names.find(name);
  return it == display_names.end() ? nullptr : &it->second;
}

const SizerTemplate* HostSettings::sizer_template(std::string_view category,
                                                  std::string_view type) const {
  category = without_end_blanks(category);
  type = without_end_blanks(type);
  for (const auto& t : sizer_templates)
    if (fold_equal(t.category, category) && fold_equal(t.type, type)) return &t;
  return nullptr;
}

}  // namespace host
