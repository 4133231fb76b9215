/*
 * Converts between paths and UTF-8 text through char8_t strings, which std::filesystem takes as
 * UTF-8 on every system.
 */
#include "files/utf8_path.h"

namespace repgen::files {

std::filesystem::path path_from_utf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8_text(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace repgen::files
