#include "tables/row_plan.h"

#include <algorithm>

namespace repgen {

namespace {

// The characters of the three markers.
bool in_a_marker(char c) {
  return c == '_' || std::string_view("PROVALUEUNIT").find(c) != std::string_view::npos;
}

constexpr std::size_t marker_size(RowPlan::Cell cell) {
  return cell == RowPlan::kName ? kNameMarker.size()
         : cell == RowPlan::kValue ? kValueMarker.size()
                                   : kUnitMarker.size();
}

}  // namespace

RowPlan::RowPlan(std::string_view tableRow) : tableRow_(tableRow) {
  // The places the searches would find if no inserted text took part: each
  // marker is looked for in the template's texts between the places already
  // found, in order.
  const std::string_view text(tableRow_);
  const std::array<std::string_view, 3> markers{kNameMarker, kValueMarker, kUnitMarker};
  for (int c = kName; c <= kUnit; ++c) {
    std::size_t from = 0;
    for (int k = 0; k <= placedCount_; ++k) {
      const std::size_t end = k < placedCount_ ? cells_[order_[k]].at : text.size();
      const std::size_t at = text.substr(0, end).find(markers[c], from);
      if (at != std::string_view::npos) {
        cells_[c] = {true, at};
        order_[placedCount_++] = static_cast<Cell>(c);
        std::sort(order_.begin(), order_.begin() + placedCount_,
                  [this](Cell a, Cell b) { return cells_[a].at < cells_[b].at; });
        break;
      }
      if (k < placedCount_) from = end + marker_size(order_[k]);
    }
  }
  // Joining is exact when no marker can run across the edge of a cell: the
  // template's character on each side of every placed cell (if any) is no
  // marker character, which also keeps two cells from touching.
  joinable_ = true;
  for (int k = 0; k < placedCount_; ++k) {
    const Place& place = cells_[order_[k]];
    const std::size_t end = place.at + marker_size(order_[k]);
    if (place.at > 0 && in_a_marker(text[place.at - 1])) joinable_ = false;
    if (end < text.size() && in_a_marker(text[end])) joinable_ = false;
  }
}

bool RowPlan::joins_name(std::string_view name) const {
  // Both later markers start with '_', so a name without one holds neither.
  if (name.find('_') == std::string_view::npos) return true;
  return name.find(kValueMarker) == std::string_view::npos &&
         name.find(kUnitMarker) == std::string_view::npos;
}

void RowPlan::append_joined(std::string& out, std::string_view name,
                            const std::string_view* value, const std::string_view* unit) const {
  const std::string_view text(tableRow_);
  std::size_t from = 0;
  for (int k = 0; k < placedCount_; ++k) {
    const Cell cell = order_[k];
    const std::string_view* given = cell == kName ? &name : cell == kValue ? value : unit;
    if (!given) continue;
    const std::size_t at = cells_[cell].at;
    out.append(text.substr(from, at - from));
    out.append(*given);
    from = at + marker_size(cell);
  }
  out.append(text.substr(from));
}

}  // namespace repgen
