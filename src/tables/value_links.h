// Value links: a value that names other objects, such as the streams
// connected to a block, shown as one link per named object. Each link is a
// copy of the template's link line with the object's name in place of
// "_DEST_" and its display name in place of the first "_VALUE_" after it.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

// The template's link line, split once per report at its first "_DEST_" and
// the first "_VALUE_" that begins after it. A line that lacks either makes
// no links. The record keeps its own copies of the pieces.
class LinkLine {
public:
  explicit LinkLine(std::string_view linkLine);

  // False when the line lacks "_DEST_", or "_VALUE_" after it.
  bool usable() const { return usable_; }

  // The link cell of value: one link per comma-separated element (blanks
  // kept, empty elements included), joined by commas.
  std::string link_cell(std::string_view value) const;

private:
  bool usable_ = false;
  std::string before_;   // up to "_DEST_"
  std::string between_;  // between "_DEST_" and "_VALUE_"
  std::string after_;    // after "_VALUE_" to the end, line end included
};

// The link test of a stream row: links asked for, a usable link line, and a
// value that holds a comma or names an object of the store.
bool stream_value_makes_links(const LinkLine& links, int makeLinks, std::string_view storeName,
                              std::string_view value);

// The stricter test of an ordinary row: the stream-row test, and the value
// is at least 6 characters long with a "-" after its first character.
bool ordinary_value_makes_links(const LinkLine& links, int makeLinks, std::string_view storeName,
                                std::string_view value);

}  // namespace repgen
