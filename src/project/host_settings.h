// The host settings of a loaded project: registry answers, display names,
// the names of stream-connection attributes and the interactive sizer
// templates. A default-built record holds the answers for a project file
// that names none of them.
//
// The views point into the texts of the project that holds the record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/ascii_fold.h"
#include "base/name_filter.h"
#include "base/name_index.h"

namespace host {

struct SizerTemplate {
  // Without the blanks at their ends, as compared.
  std::string_view category;
  std::string_view type;
  std::string_view code;
};

struct HostSettings {
  HostSettings();

  // Registry and dialog answers; no value makes the call fail.
  std::optional<std::string> program_name;
  std::optional<std::string> version;
  std::optional<std::string> build;
  std::optional<std::string> system_cache_dir;

  // Name -> display name, names compared ignoring ASCII letter case.
  NameIndex<std::string_view> display_names;

  // True when the project file listed the stream-connection attribute names;
  // otherwise the built-in names apply.
  bool streams_listed = false;
  std::unordered_set<std::string_view, FoldHash, FoldEqual> stream_attributes;

  std::vector<SizerTemplate> sizer_templates;

  // True when name names a stream connection (ASCII letter case ignored).
  bool is_stream_attribute(std::string_view name) const;
  // The display name of name, or null. Inline: every value of every table
  // is asked about, most of them numbers that no display name resembles,
  // which the filter alone tells.
  const std::string_view* display_name(std::string_view name) const {
    if (displayFilterSize_ == display_names.size() && displayFilter_.rules_out(name))
      return nullptr;
    return look_up_display_name(name);
  }
  // The first template of that category and type (blanks at the ends and
  // letter case ignored), or null.
  const SizerTemplate* sizer_template(std::string_view category, std::string_view type) const;

private:
  // display_name past the filter: the filter made again where needed, then
  // the index searched. Apart, so that the filter's answer costs no more
  // than its own test.
  const std::string_view* look_up_display_name(std::string_view name) const;

  // Rules most names out before display_names is searched; made again when
  // the number of display names has changed (names are only ever added).
  mutable NameFilter displayFilter_;
  mutable std::size_t displayFilterSize_ = static_cast<std::size_t>(-1);
};

}  // namespace host
