// Filling a prototype many times by the every-occurrence rule of
// fill_every_occurrence (marker.h).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "template/marker_places.h"

namespace repgen {

// A prototype's marker places, found once (every place of each marker, in
// the prototype's own text only), so that each filling only joins the texts.
class MarkerPlan {
public:
  MarkerPlan(std::string_view prototype, std::span<const std::string_view> markers);
  MarkerPlan(std::string_view prototype, std::initializer_list<std::string_view> markers)
      : MarkerPlan(prototype, std::span(markers.begin(), markers.size())) {}
  // Appends the prototype to out with each marker's places replaced by the
  // value at the marker's position in the list the plan was made with (a
  // marker without one takes "").
  void append_filled(std::string& out, std::span<const std::string_view> values) const;
  void append_filled(std::string& out, std::initializer_list<std::string_view> values) const {
    append_filled(out, std::span(values.begin(), values.size()));
  }

private:
  std::string prototype_;
  std::vector<MarkerPlace> places_;
};

// The plan of a prototype that seldom changes, such as a row text that a
// table of every item fills: the plan of the prototype last asked for is
// kept, and made anew only for another prototype.
class KeptMarkerPlan {
public:
  explicit KeptMarkerPlan(std::initializer_list<std::string_view> markers);
  const MarkerPlan& for_prototype(std::string_view prototype);

private:
  std::vector<std::string> markers_;
  std::vector<std::string_view> markerViews_;
  std::string prototype_;
  std::optional<MarkerPlan> plan_;
};

}  // namespace repgen
