/*
 * Works out which items a report covers, as names spelled the way the item store spells them. The
 * store's names are read first and returned as they come when neither a list nor a file is given.
 * Otherwise the requested names are cut out of the list or file, stripped of blanks and matched to
 * the stored ones without regard to letter case. The result keeps the requested order, and the
 * first name the store lacks throws.
 */
#include "item_list.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "base/ascii_fold.h"
#include "command_error.h"
#include "host/object_store.h"

namespace repgen::cli {

namespace {

std::string_view trimmed(std::string_view text) {
  // The file is read in binary mode, so a line ended by CR LF still carries its \r here.
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> split_list(std::string_view list) {
  std::vector<std::string> names;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    // After the last comma, comma is npos, and npos - start still covers whatever is left, so
    // substr takes the rest.
    const std::string_view name = trimmed(list.substr(start, comma - start));
    if (!name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) return names;
    start = comma + 1;
  }
}

std::vector<std::string> read_items_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CommandError(kBadInput, file.string() + ": cannot be read: " + std::strerror(errno));
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view name = trimmed(line);
    if (!name.empty()) names.emplace_back(name);
  }
  // getline stops the same way at the end of the file and on a read error; without this check a
  // list cut short would pass for a whole one.
  if (in.bad()) throw CommandError(kBadInput, file.string() + ": cannot be read");
  return names;
}

}  // namespace

std::vector<std::string> report_items(const ItemSource& source, const std::string& itemStore,
                                      const std::filesystem::path& projectFile) {
  std::vector<std::string> stored = host::store_object_names(itemStore);
  if (!source.list && !source.file) return stored;

  // The list wins when both are set.
  std::vector<std::string> names = source.list ? split_list(*source.list) : read_items_file(*source.file);
  // The store's own spelling of every name, looked up without letter case.
  std::unordered_map<std::string_view, std::string_view, host::FoldHash, host::FoldEqual> spelling;
  // The map holds views into stored, which must stay unchanged while the map is in use.
  for (const std::string& name : stored) spelling.emplace(name, name);
  for (std::string& name : names) {
    const auto found = spelling.find(name);
    if (found == spelling.end())
      throw CommandError(kBadInput, projectFile.string() + ": the item store \"" + itemStore +
                                        "\" has no item \"" + name + "\"");
    name = std::string(found->second);
  }
  return names;
}

}  // namespace repgen::cli
