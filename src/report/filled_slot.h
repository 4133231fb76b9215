// Filling a copy of a template slot: each marker, in the order given, is
// replaced at its first occurrence in the text as it stands at that moment;
// a marker the text does not hold is passed over and its value dropped.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace repgen {

using MarkerValue = std::pair<std::string_view, std::string_view>;

std::string fill_slot(std::string_view slot, std::initializer_list<MarkerValue> markers);

}  // namespace repgen
