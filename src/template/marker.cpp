#include "template/marker.h"

namespace repgen {

int rep_gen_replace_marker(std::string& text, std::string_view marker, std::string_view value) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return 0;
  // replace copes with a value that views text itself.
  text.replace(at, marker.size(), value);
  return 1;
}

}  // namespace repgen
