#include "template/marker.h"

#include <vector>

#include "template/document_tags.h"
#include "template/marker_plan.h"

namespace repgen {

void put_value(std::string& text, std::size_t at, std::size_t length, std::string_view value) {
  // replace copes with a value that views text itself; an inert copy is
  // made before text changes.
  if (!has_document_tag(value)) {
    text.replace(at, length, value);
    return;
  }
  std::string inert;
  append_inert(inert, value);
  text.replace(at, length, inert);
}

void append_value(std::string& text, std::string_view value) { append_inert(text, value); }

int rep_gen_replace_marker(std::string& text, std::string_view marker, std::string_view value) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return 0;
  put_value(text, at, marker.size(), value);
  return 1;
}

std::string fill_first_occurrences(std::string_view slot,
                                   std::initializer_list<MarkerValue> markers) {
  std::string text;
  fill_first_occurrences(text, slot, markers);
  return text;
}

void fill_first_occurrences(std::string& text, std::string_view slot,
                            std::initializer_list<MarkerValue> markers) {
  // Room for every value at once, so that the replacements do not move the
  // text again and again.
  std::size_t room = slot.size();
  for (const MarkerValue& mv : markers) room += mv.value.size();
  text.reserve(room);
  text.assign(slot);
  for (const MarkerValue& mv : markers) rep_gen_replace_marker(text, mv.marker, mv.value);
}

std::string fill_every_occurrence(std::string_view prototype,
                                  std::initializer_list<MarkerValue> markers) {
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
