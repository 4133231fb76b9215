#include "costs/marker_fill.h"

#include <vector>

namespace repgen {

std::string fill_markers(std::string_view prototype, std::initializer_list<MarkerValue> markers) {
  // The places of the prototype that markers took, in the order of their
  // positions. A later marker is looked for only in the prototype's text
  // between them, never in a value put in.
  struct Place {
    std::size_t at, length;
    std::string_view value;
  };
  std::vector<Place> places;
  places.reserve(8);
  for (const MarkerValue& mv : markers) {
    if (mv.marker.empty()) continue;
    std::size_t i = 0, gapStart = 0;
    for (;;) {
      const std::size_t gapEnd = i < places.size() ? places[i].at : prototype.size();
      const std::string_view gap = prototype.substr(gapStart, gapEnd - gapStart);
      for (std::size_t from = 0, at; (at = gap.find(mv.marker, from)) != std::string_view::npos;
           from = at + mv.marker.size()) {
        places.insert(places.begin() + static_cast<std::ptrdiff_t>(i),
                      Place{gapStart + at, mv.marker.size(), mv.value});
        ++i;
      }
      if (i == places.size()) break;
      gapStart = places[i].at + places[i].length;
      ++i;
    }
  }
  std::size_t size = prototype.size();
  for (const Place& place : places) size = size - place.length + place.value.size();
  std::string out;
  out.reserve(size);
  std::size_t from = 0;
  for (const Place& place : places) {
    out.append(prototype.substr(from, place.at - from));
    out.append(place.value);
    from = place.at + place.length;
  }
  out.append(prototype.substr(from));
  return out;
}

}  // namespace repgen
