/*
 * Turns the user's choice of items into the stored names to report on, in the order they were
 * asked for. With neither a list nor a file, the store's own names go back unchanged. Otherwise
 * the text is cut into names that remember the line they came from, and each is looked up in the
 * store without regard to letter case. The first name not found stops the work with a Failure that
 * says where it was given and adds suggestions.
 */
#include "cli/item_list.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "base/ascii_fold.h"
#include "base/native_path.h"
#include "cli/input_files.h"
#include "files/failure.h"
#include "host/object_store.h"
#include "cli/item_suggestions.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;

namespace {

// The length counts both the first and the last non-blank: in " ab\t" they are at 1 and 2, which
// gives 2. Blanks inside a name stay. The carriage return is among the blanks because the items
// file is read in binary mode, where a CRLF line keeps it.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// An item name as given, and where: line 0 for a name of --items.
struct GivenName {
  std::string name;
  int line = 0;
};

// Past the last comma find gives npos, and npos - start still reaches beyond the end, so substr
// takes all the rest. "A, ,B" yields A and B.
std::vector<GivenName> split_list(std::string_view list) {
  std::vector<GivenName> names;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    const std::string_view name = trimmed(list.substr(start, comma - start));
    if (!name.empty()) names.push_back({std::string(name), 0});
    if (comma == std::string_view::npos) return names;
    start = comma + 1;
  }
}

std::vector<GivenName> read_items_file(const std::filesystem::path& file) {
  require_readable_file(file);
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw Failure(kBadInput,
                       host::path_text(file) + ": cannot be read: " + std::strerror(errno));
  std::vector<GivenName> names;
  std::string line;
  // Blank lines give no name but are still counted, so the number in a message is the line an
  // editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    std::string_view text = line;
    if (number == 1) {
      // Editors on Windows start a UTF-8 file with a byte order mark, or
      // save "Unicode" text as UTF-16, whose names would never match.
      if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
      if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        throw Failure(kBadInput, host::path_text(file) + ": is UTF-16 text; save it as UTF-8");
    }
    const std::string_view name = trimmed(text);
    if (!name.empty()) names.push_back({std::string(name), number});
  }
  // The loop ends in the same way at the end of the file and on a read error; bad() tells the two
  // apart, so a list cut short is not taken for a whole one.
  if (in.bad()) throw Failure(kBadInput, host::path_text(file) + ": cannot be read");
  return names;
}

}  // namespace

std::vector<std::string> report_items(const ItemSource& source, const std::string& itemStore,
                                      const std::filesystem::path& projectFile) {
  std::vector<std::string> stored = host::store_object_names(itemStore);
  if (!source.list && !source.file) return stored;

  const std::vector<GivenName> given = source.list ? split_list(*source.list) : read_items_file(*source.file);
  if (given.empty())
    throw Failure(kBadInput, source.list ? std::string("no items given; leave out --items to "
                                                            "report every item")
                                              : host::path_text(*source.file) +
                                                    ": no items given; leave out --items-file to "
                                                    "report every item");
  // The store's own spelling of every name, looked up without letter case.
  std::unordered_map<std::string_view, std::string_view, host::FoldHash, host::FoldEqual> spelling;
  // Keys and values are views into stored, which must not change while the map is in use. Of two
  // stored names that differ only in letter case, emplace keeps the first.
  for (const std::string& name : stored) spelling.emplace(name, name);
  std::vector<std::string> names;
  for (const GivenName& item : given) {
    const auto found = spelling.find(item.name);
    if (found == spelling.end()) {
      const std::string missing = "the item store \"" + itemStore + "\" has no item \"" + item.name + "\"";
      const std::string suggestions = did_you_mean(item_suggestions(item.name, stored, itemStore));
      if (item.line == 0)
        throw Failure(kBadInput, host::path_text(projectFile) + ": " + missing + suggestions);
      throw Failure(kBadInput, host::path_text(*source.file) + ":" +
                                        std::to_string(item.line) + ": " + missing + " (" +
                                        host::path_text(projectFile) + ")" + suggestions);
    }
    // A name given twice is reported twice, since nothing here removes duplicates.
    names.emplace_back(found->second);
  }
  return names;
}

}  // namespace repgen::cli
