#include "project/host_settings.h"

#include "host/host_table.h"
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

// The filter of the built-in stream names.
const NameFilter& default_stream_filter() {
  static const NameFilter filter = [] {
    NameFilter f;
    for (std::string_view name : default_stream_attributes()) f.add(name);
    return f;
  }();
  return filter;
}

}  // namespace

bool is_default_stream_attribute(std::string_view name) {
  return !default_stream_filter().rules_out(name) && default_stream_attributes().count(name) > 0;
}

HostSettings::HostSettings()
    : program_name("repgen"), version(REPGEN_VERSION_TEXT), build("1"), system_cache_dir("cache") {}

bool HostSettings::is_stream_attribute(std::string_view name) const {
  // Every attribute of every object is asked about; most names differ from
  // all stream names in their length or their first letter.
  if (!streams_listed && default_stream_filter().rules_out(name)) return false;
  const auto& names = streams_listed ? stream_attributes : default_stream_attributes();
  return names.find(name) != names.end();
}

const std::string_view* HostSettings::look_up_display_name(std::string_view name) const {
  // The filter learns the names the first time it is needed after names
  // were added.
  if (displayFilterSize_ != display_names.size()) {
    displayFilter_ = NameFilter();
    display_names.for_each(
        [this](std::string_view name, std::string_view) { displayFilter_.add(name); });
    displayFilterSize_ = display_names.size();
  }
  if (displayFilter_.rules_out(name)) return nullptr;
  return display_names.find(name);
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
