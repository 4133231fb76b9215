/*
 * Works on its own copy, where a later marker can match inside an earlier marker's value.
 */
#include "report/filled_slot.h"

#include "template/marker.h"

namespace repgen {

std::string fill_slot(std::string_view slot, std::initializer_list<MarkerValue> markers) {
  std::string text(slot);
  for (const auto& [marker, value] : markers) rep_gen_replace_marker(text, marker, value);
  return text;
}

}  // namespace repgen
