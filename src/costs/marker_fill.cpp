#include "costs/marker_fill.h"

#include <vector>

namespace repgen {

namespace {

// A piece of the text being filled: either prototype text, still searched
// for markers, or a value already put in.
struct Piece {
  std::string_view text;
  bool isValue;
};

// Splits the prototype pieces at each occurrence of the marker, putting the
// value in its place; value pieces are kept whole.
std::vector<Piece> replace_in_prototype_pieces(const std::vector<Piece>& pieces,
                                               const MarkerValue& mv) {
  std::vector<Piece> out;
  out.reserve(pieces.size());
  for (const Piece& piece : pieces) {
    if (piece.isValue || mv.marker.empty()) {
      out.push_back(piece);
      continue;
    }
    std::string_view rest = piece.text;
    for (size_t at; (at = rest.find(mv.marker)) != std::string_view::npos;) {
      if (at > 0) out.push_back({rest.substr(0, at), false});
      out.push_back({mv.value, true});
      rest.remove_prefix(at + mv.marker.size());
    }
    if (!rest.empty()) out.push_back({rest, false});
  }
  return out;
}

}  // namespace

std::string fill_markers(std::string_view prototype, std::initializer_list<MarkerValue> markers) {
  std::vector<Piece> pieces{{prototype, false}};
  for (const MarkerValue& mv : markers) pieces = replace_in_prototype_pieces(pieces, mv);
  size_t size = 0;
  for (const Piece& piece : pieces) size += piece.text.size();
  std::string out;
  out.reserve(size);
  for (const Piece& piece : pieces) out += piece.text;
  return out;
}

}  // namespace repgen
