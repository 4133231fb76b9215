#include "tables/row_plan.h"

#include <array>

namespace repgen {

namespace {

// The characters of the three markers.
bool in_a_marker(char c) {
  return c == '_' || std::string_view("PROVALUEUNIT").find(c) != std::string_view::npos;
}

}  // namespace

RowPlan::RowPlan(std::string_view tableRow) : tableRow_(tableRow) {
  // The places the searches would find if no inserted text took part: the
  // first place of each marker in the template's texts between the places
  // already found.
  const std::string_view text(tableRow_);
  const std::array<std::string_view, 3> markers{kNameMarker, kValueMarker, kUnitMarker};
  places_ = marker_places(text, markers, MarkerTaking::kFirst);
  // Joining is exact when no marker can run across the edge of a cell: the
  // template's character on each side of every placed cell (if any) is no
  // marker character, which also keeps two cells from touching.
  joinable_ = true;
  for (const MarkerPlace& place : places_) {
    placed_[place.marker] = true;
    const std::size_t end = place.at + place.length;
    if (place.at > 0 && in_a_marker(text[place.at - 1])) joinable_ = false;
    if (end < text.size() && in_a_marker(text[end])) joinable_ = false;
  }
}

bool RowPlan::name_joins(std::string_view name) {
  // Both later markers start with '_', so a name without one holds neither.
  if (name.find('_') == std::string_view::npos) return true;
  return name.find(kValueMarker) == std::string_view::npos &&
         name.find(kUnitMarker) == std::string_view::npos;
}

void RowPlan::append_joined(std::string& out, std::string_view name,
                            const std::string_view* value, const std::string_view* unit) const {
  const std::array<std::string_view, 3> cells{name, value ? *value : kValueMarker,
                                              unit ? *unit : kUnitMarker};
  append_filled_places(out, tableRow_, places_,
                       [&cells](const MarkerPlace& place) { return cells[place.marker]; });
}

}  // namespace repgen
