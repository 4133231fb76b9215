#include "tables/display_name.h"

#include "base/short_bytes.h"
#include "host/host_strings.h"
#include "host/service_names.h"

namespace repgen {

namespace {

// The mapper's display name of one name, or the name itself.
std::string display_form(std::string_view name) {
  std::string display;
  if (!host::shown_name(name, display)) display.assign(name);
  return display;
}

}  // namespace

void rep_gen_display_name(std::string_view name, std::string& out) {
  if (name.empty()) return;
  if (name.find(',') == std::string_view::npos) {
    // Built apart from out, so that a name viewing out is read whole first.
    out = display_form(name);
    return;
  }
  host::CStrList names;
  names.AddTextList(name, ",");
  host::CStrList shown;
  for (int i = 0; i < names.GetLength(); ++i) {
    const char* entry = names.GetTextAt(i, nullptr);
    shown.Append(display_form(entry ? entry : ""), 0);
  }
  std::string joined;
  shown.GetTextList(joined, ",");
  out = std::move(joined);
}

}  // namespace repgen
