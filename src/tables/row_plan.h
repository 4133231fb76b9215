// Row plans: a table row filled from its template without searching it.
//
// A row of an attribute table is TableRow with its first "_PROP_" replaced
// by the attribute's name, then the first "_VALUE_" of the text as it then
// stands by the value cell, then the first "_UNIT_" of the text as it then
// stands by the unit cell. Each search sees what the replacements before it
// inserted, so a name or a value could itself hold the next marker, or
// complete one with the template's text beside it.
//
// A plan splits TableRow once into its texts and the places of the three
// cells. It fills a row by joining them when no inserted text can take part
// in a later search: the template's characters beside each cell are none of
// the markers' characters, so no marker can run across a cell's edge, and
// the name holds neither later marker (the value not "_UNIT_"). Any other
// row is filled by the searches themselves, with the same result.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/short_bytes.h"
#include "tables/row_text.h"
#include "template/marker.h"
#include "template/marker_places.h"

namespace repgen {

class RowPlan {
public:
  enum Cell { kName, kValue, kUnit };

  explicit RowPlan(std::string_view tableRow);

  // A name as the rows show it, with what the plan needs to know of it,
  // worked out once for names met again and again.
  struct Name {
    explicit Name(std::string_view name);
    Name(std::string_view name, bool joins, bool tagFree)
        : text(name), joins(joins), tagFree(tagFree) {}
    std::string_view text;
    bool joins;    // name_joins(text)
    bool tagFree;  // holds no "<", so no document tag
  };

  // The TableRow text the plan was made from.
  std::string_view table_row() const { return row(); }

  // Whether the row's text has a place for the value cell and the unit
  // cell; a cell without one is never asked for.
  bool has(Cell cell) const { return placed_[cell]; }

  // Appends the row to rows, followed by a line feed when lineFeed is set.
  // valueCell() and unitCell() give the cells' texts, each asked at most
  // once, the value first, and only when the row has a place for it; what
  // they return must stay valid until the row is written, and must not lie
  // in rows.
  template <class ValueCell, class UnitCell>
  void append_row(RowText& rows, const Name& name, ValueCell valueCell, UnitCell unitCell,
                  bool lineFeed) const;

  // Whether the plan joins plain rows (append_plain): the template's three
  // cells stand in the order name, value, unit, no marker can run across a
  // cell's edge, and no piece of the row as a line is longer than 64 bytes.
  bool joins_plain_rows() const { return plainWidth_ != 0; }
  // Appends the row of a name that joins (name_joins) and cells that hold
  // no "<", the value no "_", followed by a line feed when lineFeed is set:
  // the searches would find no marker in them and make no tag inert. Only
  // for a plan that joins plain rows.
  void append_plain(RowText& rows, std::string_view name, std::string_view value,
                    std::string_view unit, bool lineFeed) const {
    if (plainWidth_ == 32)
      append_ordered_pieces<32>(rows, name, value, unit, lineFeed);
    else
      append_ordered_pieces<64>(rows, name, value, unit, lineFeed);
  }

  // Whether a name can be joined into a row: it holds neither of the
  // markers searched for after it.
  static bool name_joins(std::string_view name);

private:
  // Appends the template's texts with the cells in place of their markers
  // (a cell not asked for is given as its marker), and a line feed when
  // lineFeed is set.
  void append_joined(RowText& rows, const Name& name, std::string_view value,
                     std::string_view unit, bool lineFeed) const;

  // The row as the searches fill it, from the name's replacement on.
  template <class ValueCell, class UnitCell>
  void append_searched(std::string& out, std::string_view name, ValueCell valueCell,
                       UnitCell unitCell) const;

  // The row of cells with no "<", its template pieces copied Width bytes at
  // a time.
  template <std::size_t Width>
  void append_short_pieces(RowText& rows, const std::array<std::string_view, 3>& cells,
                           bool lineFeed) const;

  // The same for a template whose three cells stand in the order name,
  // value, unit.
  template <std::size_t Width>
  void append_ordered_pieces(RowText& rows, std::string_view name, std::string_view value,
                             std::string_view unit, bool lineFeed) const;

  std::string_view row() const { return std::string_view(tableRow_).substr(0, rowSize_); }

  // Room past the row's text, in the text and in the rows' room, for
  // pieces copied whole words at a time.
  static constexpr std::size_t kSlack = 64;

  // TableRow followed by a line feed, which a row written as a line takes
  // with the template's last piece, and kSlack zero bytes.
  std::string tableRow_;
  std::size_t rowSize_ = 0;
  // The bytes of the template's pieces, the places' markers left out.
  std::size_t piecesSize_ = 0;
  // 32 or 64 when no piece of the row as a line is longer, else 0.
  std::size_t pieceWidth_ = 0;
  // The cells' places (a place's marker is its Cell), in the order of their
  // positions in the template.
  std::vector<MarkerPlace> places_;
  std::array<bool, 3> placed_{};
  bool joinable_ = false;
  // pieceWidth_ when the three cells stand in the order name, value, unit
  // and the row joins, else 0; where each of the four pieces around the
  // cells starts, and the first three's lengths.
  std::size_t plainWidth_ = 0;
  std::array<std::size_t, 4> pieceAt_{};
  std::array<std::size_t, 3> pieceSize_{};
};

// Copies Width bytes.
template <std::size_t Width>
void copy_word(char* to, const char* from) {
  std::memcpy(to, from, Width);
}

template <std::size_t Width>
void RowPlan::append_ordered_pieces(RowText& rows, std::string_view name, std::string_view value,
                                    std::string_view unit, bool lineFeed) const {
  const std::size_t size =
      piecesSize_ + (lineFeed ? 1 : 0) + name.size() + value.size() + unit.size();
  // Each piece is copied as Width bytes, read from the row's text and its
  // slack, and written over what follows it, which the next copy puts right
  // or which stays past the row.
  char* to = rows.room(size + kSlack);
  const char* text = tableRow_.data();
  copy_word<Width>(to, text);
  to = copy_text(to + pieceSize_[0], name);
  copy_word<Width>(to, text + pieceAt_[1]);
  to = copy_text(to + pieceSize_[1], value);
  copy_word<Width>(to, text + pieceAt_[2]);
  to = copy_text(to + pieceSize_[2], unit);
  copy_word<Width>(to, text + pieceAt_[3]);
  rows.grew(size);
}

// Replaces the first marker at or after from in text by what cell gives, as
// put_value puts it; cell is asked only when there is one.
template <class Cell>
void fill_first_marker(std::string& text, std::size_t from, std::string_view marker, Cell cell) {
  const std::size_t at = text.find(marker, from);
  if (at != std::string::npos) put_value(text, at, marker.size(), cell());
}

inline constexpr std::string_view kNameMarker = "_PROP_";
inline constexpr std::string_view kValueMarker = "_VALUE_";
inline constexpr std::string_view kUnitMarker = "_UNIT_";

template <class ValueCell, class UnitCell>
void RowPlan::append_searched(std::string& out, std::string_view name, ValueCell valueCell,
                              UnitCell unitCell) const {
  const std::size_t start = out.size();
  out.append(row());
  fill_first_marker(out, start, kNameMarker, [name] { return name; });
  fill_first_marker(out, start, kValueMarker, valueCell);
  fill_first_marker(out, start, kUnitMarker, unitCell);
}

template <class ValueCell, class UnitCell>
void RowPlan::append_row(RowText& rows, const Name& name, ValueCell valueCell, UnitCell unitCell,
                         bool lineFeed) const {
  if (!joinable_ || !name.joins) {
    rows.append_with([&](std::string& out) {
      append_searched(out, name.text, valueCell, unitCell);
      if (lineFeed) out.push_back('\n');
    });
    return;
  }
  const std::string_view value = has(kValue) ? std::string_view(valueCell()) : kValueMarker;
  // Both later markers start with '_': a value without one holds neither.
  if (has(kValue) && host::holds_byte(value, '_') &&
      value.find(kUnitMarker) != std::string_view::npos) {
    // The value holds the unit's marker, which the last search finds first.
    rows.append_with([&](std::string& out) {
      append_searched(out, name.text, [value] { return value; }, unitCell);
      if (lineFeed) out.push_back('\n');
    });
    return;
  }
  const std::string_view unit = has(kUnit) ? std::string_view(unitCell()) : kUnitMarker;
  append_joined(rows, name, value, unit, lineFeed);
}

}  // namespace repgen
