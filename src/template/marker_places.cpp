/*
 * Finds where markers stand in a text, marker by marker, keeping the places sorted and free of
 * overlaps by searching only the gaps between those already taken.
 */
#include "template/marker_places.h"

namespace repgen {

std::vector<MarkerPlace> marker_places(std::string_view text,
                                       std::span<const std::string_view> markers,
                                       MarkerTaking taking) {
  std::vector<MarkerPlace> places;
  places.reserve(8);
  for (std::size_t m = 0; m < markers.size(); ++m) {
    const std::string_view marker = markers[m];
    if (marker.empty()) continue;
    // The gaps between the places taken, in order; i is the place that ends
    // the gap being searched.
    std::size_t i = 0, gapStart = 0;
    bool taken = false;
    for (;;) {
      const std::size_t gapEnd = i < places.size() ? places[i].at : text.size();
      const std::string_view gap = text.substr(gapStart, gapEnd - gapStart);
      for (std::size_t from = 0, at; (at = gap.find(marker, from)) != std::string_view::npos;
           from = at + marker.size()) {
        places.insert(places.begin() + static_cast<std::ptrdiff_t>(i),
                      MarkerPlace{gapStart + at, marker.size(), m});
        // Keeps i on the place that closes this gap, which the insertion moved up by one. For
        // "abcab" with markers "bc" and "ab", "bc" takes 1; "ab" then searches "a" and "ab", and
        // takes 3, not 0.
        ++i;
        taken = true;
        if (taking == MarkerTaking::kFirst) break;
      }
      if (i == places.size() || (taken && taking == MarkerTaking::kFirst)) break;
      gapStart = places[i].at + places[i].length;
      ++i;
    }
  }
  return places;
}

}  // namespace repgen
