/*
 * Turns a value into a cell of links by filling a link line cut into three pieces beforehand, and
 * decides for stream and ordinary rows whether that is done. Both tests require usable(), since
 * without the pieces link_cell would run each name into its display name.
 */
#include "tables/value_links.h"

#include "tables/display_name.h"
#include "tables/value_rules.h"

namespace repgen {

namespace {
constexpr std::string_view kDest = "_DEST_";
constexpr std::string_view kValue = "_VALUE_";
}  // namespace

LinkLine::LinkLine(std::string_view linkLine) {
  const size_t dest = linkLine.find(kDest);
  if (dest == std::string_view::npos) return;
  const size_t destEnd = dest + kDest.size();
  // Searching from destEnd leaves a "_VALUE_" ahead of "_DEST_" as plain text in before_.
  // "x_DEST_y_VALUE_z" splits into "x", "y" and "z".
  const size_t value = linkLine.find(kValue, destEnd);
  if (value == std::string_view::npos) return;
  before_ = linkLine.substr(0, dest);
  between_ = linkLine.substr(destEnd, value - destEnd);
  after_ = linkLine.substr(value + kValue.size());
  usable_ = true;
}

std::string LinkLine::link_cell(std::string_view value) const {
  std::string cell;
  std::string display;
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string_view element = value.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    display.clear();
    rep_gen_display_name(element, display);
    cell += before_;
    cell += element;
    cell += between_;
    cell += display;
    cell += after_;
    // Leaving only after the append gives the last element its link: "A," makes two, the second
    // for an empty name, and an empty value makes one.
    if (comma == std::string_view::npos) break;
    cell += ',';
    start = comma + 1;
  }
  return cell;
}

bool stream_value_makes_links(const LinkLine& links, int makeLinks, std::string_view storeName,
                              std::string_view value) {
  return makeLinks != 0 && links.usable() && value_is_link_target(storeName, value) == 1;
}

bool ordinary_value_makes_links(const LinkLine& links, int makeLinks, std::string_view storeName,
                                std::string_view value) {
  // The cheap tests first: the value is searched only when links are asked
  // for, and the store is asked only when the value may name an object.
  if (makeLinks == 0 || !links.usable()) return false;
  // Searching from 1 passes over a minus sign: "-12.50" is not looked up, while "1.5e-05" is left
  // to the store.
  const bool named = value.size() >= 6 && value.find('-', 1) != std::string_view::npos;
  return named && stream_value_makes_links(links, makeLinks, storeName, value);
}

}  // namespace repgen
