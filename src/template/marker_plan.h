// Filling a fixed row text: marker words replaced by values.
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

struct MarkerValue {
  std::string_view marker;
  std::string_view value;
};

// The prototype with every occurrence of each marker replaced by its value,
// marker after marker in the order given. Only the prototype's own text is
// searched: a value put in is never searched for a later marker, so a value
// that happens to hold a marker word shows as it is written. Markers must not
// be empty.
std::string fill_markers(std::string_view prototype, std::initializer_list<MarkerValue> markers);

// The same for a prototype filled many times: its marker places are found
// once (every place of each marker, as above), and each filling only joins
// the texts.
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
