#include "project/name_counts.h"

#include <algorithm>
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
    // The copies of names that went are let go once they are most of the room.
    if (dropped_ > 4096 && dropped_ > names_.size() / 2) compact();
    slot.tag = name_tag(name);
    slot.at = names_.size();
    slot.size = name.size();
    names_.append(name);
    ++used_;
  }
  ++slot.count;
}

void NameCounts::compact() {
  std::vector<Slot*> counted;
  counted.reserve(used_);
  for (Slot& slot : slots_)
    if (slot.tag != 0) counted.push_back(&slot);
  std::sort(counted.begin(), counted.end(),
            [](const Slot* a, const Slot* b) { return a->at < b->at; });
  std::string kept;
  kept.reserve(names_.size() - dropped_);
  for (Slot* slot : counted) {
    const std::size_t at = kept.size();
    kept.append(name_of(*slot));
    slot->at = at;
  }
  names_.swap(kept);
  dropped_ = 0;
}

void NameCounts::remove(std::string_view name) {
  if (used_ == 0) return;
  std::size_t hole = slot_of(name);
  if (slots_[hole].tag == 0 || --slots_[hole].count > 0) return;
  // Linear probing keeps no gaps: every later name of the same run whose
  // home is not between the hole and itself moves back into the hole.
  dropped_ += slots_[hole].size;
  slots_[hole] = Slot();
  --used_;
  for (std::size_t at = (hole + 1) & mask(); slots_[at].tag != 0; at = (at + 1) & mask()) {
    const std::size_t home = slots_[at].tag & mask();
    const bool homeAfterHole = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
    if (homeAfterHole) continue;
    slots_[hole] = slots_[at];
    slots_[at] = Slot();
    hole = at;
  }
}

}  // namespace host
