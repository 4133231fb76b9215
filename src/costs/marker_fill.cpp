#include "costs/marker_fill.h"

namespace repgen {

MarkerPlan::MarkerPlan(std::string_view prototype, std::span<const std::string_view> markers)
    : prototype_(prototype) {
  // The places of the prototype that markers took, in the order of their
  // positions. A later marker is looked for only in the prototype's text
  // between them, never in a value put in.
  places_.reserve(8);
  std::size_t index = 0;
  for (std::string_view marker : markers) {
    const std::size_t markerIndex = index++;
    if (marker.empty()) continue;
    std::size_t i = 0, gapStart = 0;
    for (;;) {
      const std::size_t gapEnd = i < places_.size() ? places_[i].at : prototype.size();
      const std::string_view gap = prototype.substr(gapStart, gapEnd - gapStart);
      for (std::size_t from = 0, at; (at = gap.find(marker, from)) != std::string_view::npos;
           from = at + marker.size()) {
        places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(i),
                       Place{gapStart + at, marker.size(), markerIndex});
        ++i;
      }
      if (i == places_.size()) break;
      gapStart = places_[i].at + places_[i].length;
      ++i;
    }
  }
}

void MarkerPlan::append_filled(std::string& out,
                               std::span<const std::string_view> values) const {
  const std::string_view prototype(prototype_);
  auto value_of = [&](const Place& place) {
    return place.marker < values.size() ? values[place.marker] : std::string_view();
  };
  std::size_t size = prototype.size();
  for (const Place& place : places_) size = size - place.length + value_of(place).size();
  out.reserve(out.size() + size);
  std::size_t from = 0;
  for (const Place& place : places_) {
    out.append(prototype.substr(from, place.at - from));
    out.append(value_of(place));
    from = place.at + place.length;
  }
  out.append(prototype.substr(from));
}

std::string fill_markers(std::string_view prototype, std::initializer_list<MarkerValue> markers) {
  std::vector<std::string_view> names, values;
  names.reserve(markers.size());
  values.reserve(markers.size());
  for (const MarkerValue& mv : markers) {
    names.push_back(mv.marker);
    values.push_back(mv.value);
  }
  std::string out;
  MarkerPlan(prototype, names).append_filled(out, values);
  return out;
}

}  // namespace repgen
