/*
 * Builds the success line from a count, a noun and the written file's size, and prints it on
 * standard error.
 */
#include "cli/run_summary.h"

#include <cstdio>
#include <iostream>
#include <system_error>

#include "base/native_path.h"

namespace repgen::cli {

std::string counted(std::size_t count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

std::string size_text(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKilo = 1024;
  if (bytes < kKilo) return counted(bytes, "byte");
  // Adding half a kilobyte rounds to the nearest: 1535 bytes give 1 KB, 1536 give 2 KB.
  if (bytes < kKilo * kKilo) return std::to_string((bytes + kKilo / 2) / kKilo) + " KB";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (kKilo * kKilo));
  return text;
}

void tell_written(bool quiet, std::string_view what, const std::filesystem::path& file,
                  const std::string& detail, bool sized) {
  if (quiet) return;
  std::string facts = detail;
  std::error_code error;
  // The error_code overload does not throw, so a size that cannot be read is left out and the line
  // still appears.
  const std::uintmax_t bytes = sized ? std::filesystem::file_size(file, error) : 0;
  if (sized && !error) facts += (facts.empty() ? "" : ", ") + size_text(bytes);
  std::cerr << "repgen: " << what << ' ' << host::path_text(file);
  if (!facts.empty()) std::cerr << " (" << facts << ')';
  std::cerr << '\n';
}

}  // namespace repgen::cli
