// Marker substitution: how every section fills a copy of a template slot.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

// Replaces the first occurrence of marker in text by value; 1 when replaced,
// 0 when text does not hold the marker (the value is dropped). The text grows
// as needed.
int rep_gen_replace_marker(std::string& text, std::string_view marker, std::string_view value);

}  // namespace repgen
