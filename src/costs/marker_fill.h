// Filling a fixed row text: marker words replaced by values.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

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

}  // namespace repgen
