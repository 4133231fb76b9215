// The elements of a value text, one a line.
#include "host/object_store.h"

namespace host {

int _ov_af3_22(std::string_view value) {
  if (value.empty()) return 0;
  int elements = 0;
  for (char c : value)
    if (c == '\n') ++elements;
  // A final line feed ends the last element; otherwise the last one runs to
  // the end of the text.
  return value.back() == '\n' ? elements : elements + 1;
}

int _ov_af3_24(std::string& value, std::string& out) {
  if (value.empty()) {
    out.clear();
    return 0;
  }
  const size_t feed = value.find('\n');
  if (feed == std::string::npos) {
    out.swap(value);
    value.clear();
  } else {
    out.assign(value, 0, feed);
    value.erase(0, feed + 1);
  }
  return 1;
}

}  // namespace host
