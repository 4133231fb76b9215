// The line a successful run ends with, on standard error: what it wrote,
// where, and how much ("repgen: wrote out/plant-report.html (5 items,
// 412 KB)"), one line for each file written, as soon as the file is in
// place. --quiet leaves them out; errors are shown all the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace repgen::cli {

// "1 item", "5 items".
std::string counted(std::size_t count, std::string_view thing);

// "812 bytes", "412 KB", "3.4 MB" (1 KB = 1024 bytes).
std::string size_text(std::uintmax_t bytes);

// "repgen: <what> <file> (<detail>, <size of file>)", without the detail
// when it is empty and without the size when not sized (a report left open
// is not whole), unless quiet.
void tell_written(bool quiet, std::string_view what, const std::filesystem::path& file,
                  const std::string& detail = "", bool sized = true);

}  // namespace repgen::cli
