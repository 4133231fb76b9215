/*
 * Hashes the PDF's path into a name prefix, clears the temporary folder of earlier folders under
 * that prefix, then makes a new one; the destructor deletes it with its contents. The clearing
 * comes first, so it cannot take the new profile.
 */
#include "print/browser_profile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "base/byte_text.h"
#include "base/native_path.h"
#include "base/sha256.h"
#include "print/browser_process.h"

namespace repgen::print {

namespace fs = std::filesystem;

namespace {

bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The start of the names of the profiles of prints to one PDF; the folder
// adds letters or digits of its own.
std::string profile_prefix(const std::string& pdfPath) {
  // Hashing gives a prefix of fixed form whatever characters the path holds; 8 of the digest's 32
  // bytes go into it.
  const std::array<std::uint8_t, 32> digest = host::sha256(pdfPath);
  return "repgen-browser-" +
         host::to_hex(std::string_view(reinterpret_cast<const char*>(digest.data()), 8)) + "-";
}

void remove_killed_profiles(const std::string& prefix) {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return;
  for (const auto& entry : fs::directory_iterator(temporary, error)) {
    const std::string name = host::path_text(entry.path().filename());
    // Something must follow the prefix, and only letters or digits: an ending "a1B2" is removed,
    // an empty one or "a.b" is left alone.
    if (name.size() > prefix.size() && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                    is_letter_or_digit))
      fs::remove_all(entry.path(), error);
  }
}

fs::path fresh_profile(const std::string& pdfPath) {
  const std::string prefix = profile_prefix(pdfPath);
  remove_killed_profiles(prefix);
  return make_private_folder(prefix);
}

}  // namespace

BrowserProfile::BrowserProfile(const std::string& pdfPath) : path_(fresh_profile(pdfPath)) {}

BrowserProfile::~BrowserProfile() {
  // With an error code the removal does not throw out of the destructor; a folder that stays is
  // left for the next print to this PDF.
  std::error_code error;
  fs::remove_all(path_, error);
}

}  // namespace repgen::print
