#include "project/name_counts.h"

#include <utility>

namespace host {

void NameCounts::reserve(std::size_t names) {
  std::size_t slotCount = 16;
  while (slotCount < 2 * names) slotCount *= 2;
  if (slotCount > slots_.size()) resize_slots(slots_, slotCount);
}

void NameCounts::add(std::string_view name) {
  make_room_for_one(slots_, used_);
  Slot& slot = slots_[slot_of(name)];
  if (slot.tag == 0) {
    slot.tag = name_tag(name);
    slot.name.assign(name);
    ++used_;
  }
  ++slot.count;
}

void NameCounts::remove(std::string_view name) {
  if (used_ == 0) return;
  std::size_t hole = slot_of(name);
  if (slots_[hole].tag == 0 || --slots_[hole].count > 0) return;
  // Linear probing keeps no gaps: every later name of the same run whose
  // home is not between the hole and itself moves back into the hole.
  slots_[hole] = Slot();
  --used_;
  for (std::size_t at = (hole + 1) & mask(); slots_[at].tag != 0; at = (at + 1) & mask()) {
    const std::size_t home = slots_[at].tag & mask();
    const bool homeAfterHole = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
    if (homeAfterHole) continue;
    slots_[hole] = std::move(slots_[at]);
    slots_[at] = Slot();
    hole = at;
  }
}

}  // namespace host
