/*
 * Finds the marker words of a fixed text once, then builds filled copies by joining the stretches
 * between them with the values. A MarkerPlan can serve many rows; fill_markers makes one for a
 * single use.
 */
#include "costs/marker_fill.h"

namespace repgen {

MarkerPlan::MarkerPlan(std::string_view prototype, std::span<const std::string_view> markers)
    : prototype_(prototype), places_(marker_places(prototype, markers, MarkerTaking::kEvery)) {}

void MarkerPlan::append_filled(std::string& out,
                               std::span<const std::string_view> values) const {
  const std::string_view prototype(prototype_);
  auto value_of = [&](const MarkerPlace& place) {
    // A marker without a value at its index is taken out and nothing is put in.
    return place.marker < values.size() ? values[place.marker] : std::string_view();
  };
  // The final length is worked out first, to grow out at most once: 20 characters with a
  // 7-character marker and a 3-character value need 16.
  std::size_t size = prototype.size();
  for (const MarkerPlace& place : places_) size = size - place.length + value_of(place).size();
  out.reserve(out.size() + size);
  std::size_t from = 0;
  for (const MarkerPlace& place : places_) {
    // This needs the places in rising order and not overlapping, or the unsigned subtraction would
    // wrap.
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
