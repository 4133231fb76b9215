// Marker substitution: how every section fills a text with values. Two
// rules, each with its own name:
//
// - first occurrence, text as it stands: rep_gen_replace_marker, and
//   fill_first_occurrences, which applies it marker after marker to a copy
//   of a template slot (a value put in is searched by the markers after it);
// - every occurrence, prototype's own text: fill_every_occurrence, and
//   MarkerPlan (marker_plan.h) for a prototype filled many times (a value put
//   in is never searched again).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace repgen {

// The one way a value takes a marker's place, whatever the rule: text from
// at for length bytes becomes value, with its document tags made inert
// (document_tags.h), since every value comes from outside the template.
// value may view text itself.
void put_value(std::string& text, std::size_t at, std::size_t length, std::string_view value);
// The same for a value appended after text of the template's.
void append_value(std::string& text, std::string_view value);

struct MarkerValue {
  std::string_view marker;
  std::string_view value;
};

// Replaces the first occurrence of marker in text by value; 1 when replaced,
// 0 when text does not hold the marker (the value is dropped). The text grows
// as needed.
int rep_gen_replace_marker(std::string& text, std::string_view marker, std::string_view value);

// A copy of slot with each marker, in the order given, replaced at its first
// occurrence in the text as it stands at that moment; a marker the text does
// not hold is passed over and its value dropped.
std::string fill_first_occurrences(std::string_view slot, std::initializer_list<MarkerValue> markers);
// The same into text, whose room stays for the next fill: for a writer that
// fills slot after slot. slot must not view text.
void fill_first_occurrences(std::string& text, std::string_view slot,
                            std::initializer_list<MarkerValue> markers);

// The prototype with every occurrence of each marker replaced by its value,
// marker after marker in the order given. Only the prototype's own text is
// searched: a value put in is never searched for a later marker, so a value
// that happens to hold a marker word shows as it is written. Markers must not
// be empty.
std::string fill_every_occurrence(std::string_view prototype,
                                  std::initializer_list<MarkerValue> markers);

}  // namespace repgen
