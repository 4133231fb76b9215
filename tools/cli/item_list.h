// The items of a multi-item report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace repgen::cli {

// Where the items come from: a comma-separated list, a file with one item a
// line, or (neither given) every object of the item store in store order.
struct ItemSource {
  std::optional<std::string> list;
  std::optional<std::filesystem::path> file;
};

// The item names in report order, each spelt as in the item store. Blanks
// at both ends of a listed name are dropped, and so are empty entries and
// lines, and a byte order mark at the start of the items file. Throws
// Failure (bad input) when the items file cannot be read or is UTF-16
// (naming it), when no name is given at all, or when a name is not an object
// of the item store (naming the project file, the store and the item, and
// the items file and line it came from).
std::vector<std::string> report_items(const ItemSource& source, const std::string& itemStore,
                                      const std::filesystem::path& projectFile);

}  // namespace repgen::cli
