// Marker places: where a fixed text's markers stand, found once, so that the
// text can be filled many times by joining its pieces with values.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace repgen {

struct MarkerPlace {
  std::size_t at = 0;      // where in the text the marker starts
  std::size_t length = 0;  // the marker's length
  std::size_t marker = 0;  // the marker's position in the list searched for
};

enum class MarkerTaking { kEvery, kFirst };

// The places of markers in text, in the order of their positions. Each
// marker, in the order given, is looked for only in the text between the
// places that the markers before it took, never across one: every place
// where it stands (kEvery), or the first (kFirst). Empty markers take none.
std::vector<MarkerPlace> marker_places(std::string_view text,
                                       std::span<const std::string_view> markers,
                                       MarkerTaking taking);

}  // namespace repgen
