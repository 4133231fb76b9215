// Display names of streams and blocks, as the host's mapper gives them.
#pragma once

#include <string>
#include <string_view>

#include "base/short_bytes.h"
#include "host/service_names.h"

namespace repgen {

// out = the display name of name, or of each entry of a comma-separated list
// joined by ","; a name the mapper does not know stands for itself. An empty
// name leaves out as it is.
void rep_gen_display_name(std::string_view name, std::string& out);
// The text that rep_gen_display_name gives for name (empty for an empty
// name), as a view: of name itself where the mapper has no display name for
// it, else of scratch, which it then fills. Valid while those are.
// Inline: it is asked for every value cell.
inline std::string_view display_name_view(std::string_view name, std::string& scratch) {
  if (name.empty()) return name;
  if (host::holds_byte(name, ',')) {
    rep_gen_display_name(name, scratch);
    return scratch;
  }
  // Most values are known to no mapper: they stand for themselves, uncopied.
  std::string_view shown;
  if (host::shown_name_view(name, scratch, shown)) return shown;
  return name;
}

}  // namespace repgen
