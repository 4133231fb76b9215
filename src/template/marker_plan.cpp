/*
 * Finds a prototype's marker places once and fills them many times; KeptMarkerPlan remakes its
 * plan only when another prototype is asked for.
 */
#include "template/marker_plan.h"

namespace repgen {

MarkerPlan::MarkerPlan(std::string_view prototype, std::span<const std::string_view> markers)
    : prototype_(prototype), places_(marker_places(prototype, markers, MarkerTaking::kEvery)) {}

void MarkerPlan::append_filled(std::string& out,
                               std::span<const std::string_view> values) const {
  append_filled_places(out, prototype_, places_, [values](const MarkerPlace& place) {
    return place.marker < values.size() ? values[place.marker] : std::string_view();
  });
}

KeptMarkerPlan::KeptMarkerPlan(std::initializer_list<std::string_view> markers)
    : markers_(markers.begin(), markers.end()) {
  // The views point into markers_, which must not change afterwards.
  markerViews_.assign(markers_.begin(), markers_.end());
}

const MarkerPlan& KeptMarkerPlan::for_prototype(std::string_view prototype) {
  if (!plan_ || prototype_ != prototype) {
    // The old plan goes first: if a step below throws, no plan is left that does not match
    // prototype_.
    plan_.reset();
    prototype_.assign(prototype);
    plan_.emplace(prototype_, markerViews_);
  }
  return *plan_;
}

}  // namespace repgen
