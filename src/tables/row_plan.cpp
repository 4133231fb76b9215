#include "tables/row_plan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/short_bytes.h"

namespace repgen {

namespace {

// The characters of the three markers.
bool in_a_marker(char c) {
  return c == '_' || std::string_view("PROVALUEUNIT").find(c) != std::string_view::npos;
}

}  // namespace

RowPlan::Name::Name(std::string_view name)
    : text(name), joins(name_joins(name)), tagFree(!host::holds_byte(name, '<')) {}

RowPlan::RowPlan(std::string_view tableRow) : tableRow_(tableRow), rowSize_(tableRow.size()) {
  tableRow_.push_back('\n');
  tableRow_.append(kSlack, '\0');
  // The places the searches would find if no inserted text took part: the
  // first place of each marker in the template's texts between the places
  // already found.
  const std::string_view text = row();
  const std::array<std::string_view, 3> markers{kNameMarker, kValueMarker, kUnitMarker};
  places_ = marker_places(text, markers, MarkerTaking::kFirst);
  // Joining is exact when no marker can run across the edge of a cell: the
  // template's character on each side of every placed cell (if any) is no
  // marker character, which also keeps two cells from touching.
  joinable_ = true;
  piecesSize_ = text.size();
  std::size_t longestPiece = 0, from = 0;
  for (const MarkerPlace& place : places_) {
    placed_[place.marker] = true;
    const std::size_t end = place.at + place.length;
    if (place.at > 0 && in_a_marker(text[place.at - 1])) joinable_ = false;
    if (end < text.size() && in_a_marker(text[end])) joinable_ = false;
    piecesSize_ -= place.length;
    longestPiece = std::max(longestPiece, place.at - from);
    from = end;
  }
  longestPiece = std::max(longestPiece, text.size() + 1 - from);  // with the line feed
  pieceWidth_ = longestPiece <= 32 ? 32 : longestPiece <= 64 ? 64 : 0;
  bool ordered = places_.size() == 3;
  for (std::size_t i = 0, at = 0; i < places_.size(); ++i) {
    const MarkerPlace& place = places_[i];
    ordered = ordered && place.marker == i;
    pieceAt_[i] = at;
    pieceSize_[i] = place.at - at;
    at = place.at + place.length;
    pieceAt_[i + 1] = at;
  }
  plainWidth_ = ordered && joinable_ ? pieceWidth_ : 0;
}

bool RowPlan::name_joins(std::string_view name) {
  // Both later markers start with '_', so a name without one holds neither.
  if (!host::holds_byte(name, '_')) return true;
  return name.find(kValueMarker) == std::string_view::npos &&
         name.find(kUnitMarker) == std::string_view::npos;
}

template <std::size_t Width>
void RowPlan::append_short_pieces(RowText& rows, const std::array<std::string_view, 3>& cells,
                                  bool lineFeed) const {
  std::size_t size = piecesSize_ + (lineFeed ? 1 : 0);
  for (const MarkerPlace& place : places_) size += cells[place.marker].size();
  // Each piece is copied as Width bytes, read from the row's text and its
  // slack, and written over what follows it, which the next copy puts right
  // or which stays past the row.
  char* to = rows.room(size + kSlack);
  const char* text = tableRow_.data();
  std::size_t from = 0;
  for (const MarkerPlace& place : places_) {
    copy_word<Width>(to, text + from);
    to += place.at - from;
    to = copy_text(to, cells[place.marker]);
    from = place.at + place.length;
  }
  copy_word<Width>(to, text + from);
  rows.grew(size);
}

void RowPlan::append_joined(RowText& rows, const Name& name, std::string_view value,
                            std::string_view unit, bool lineFeed) const {
  const std::array<std::string_view, 3> cells{name.text, value, unit};
  // Most cells hold no "<", which tells that none holds a document tag.
  const bool tagFree = name.tagFree && !host::holds_byte(value, '<') && !host::holds_byte(unit, '<');
  if (tagFree && joins_plain_rows()) return append_plain(rows, name.text, value, unit, lineFeed);
  if (tagFree && pieceWidth_ == 32) return append_short_pieces<32>(rows, cells, lineFeed);
  if (tagFree && pieceWidth_ == 64) return append_short_pieces<64>(rows, cells, lineFeed);
  // The row's text with the line feed that follows it, for a row written as
  // a line.
  const std::string_view text = lineFeed ? std::string_view(tableRow_).substr(0, rowSize_ + 1) : row();
  rows.append_with([&](std::string& out) {
    append_filled_places(out, text, places_,
                         [&cells](const MarkerPlace& place) { return cells[place.marker]; },
                         tagFree ? ValueTags::kNone : ValueTags::kMayHold);
  });
}

}  // namespace repgen
