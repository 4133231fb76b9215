/*
 * Counts names in an open-addressed table: lookups walk from the slot a name's tag picks until
 * they meet the name or a free slot. Adding grows the table before probing, so half the slots stay
 * free and every walk ends. Removing closes the gap it makes, since a free slot ends a lookup.
 */
#include "host/name_counts.h"

#include <utility>

namespace host {

std::size_t NameCounts::find(std::string_view name) const {
  // With no slots allocated, mask() would wrap to all ones and the probe would read outside the
  // table.
  if (used_ == 0) return kNone;
  const std::uint64_t tag = tag_of(name);
  for (std::size_t at = tag & mask();; at = (at + 1) & mask()) {
    const Slot& slot = slots_[at];
    if (slot.tag == 0) return kNone;
    if (slot.tag == tag && fold_equal(slot.name, name)) return at;
  }
}

void NameCounts::rebuild(std::size_t slotCount) {
  std::vector<Slot> old(slotCount);
  old.swap(slots_);
  place_slots(old, slots_);
}

void NameCounts::reserve(std::size_t names) {
  std::size_t slotCount = 16;
  while (slotCount < 2 * names) slotCount *= 2;
  if (slotCount > slots_.size()) rebuild(slotCount);
}

void NameCounts::add(std::string_view name) {
  // With 8 names in 16 slots the next call doubles the table, even for a name already counted.
  if (2 * (used_ + 1) > slots_.size()) rebuild(slots_.empty() ? 16 : 2 * slots_.size());
  const std::uint64_t tag = tag_of(name);
  for (std::size_t at = tag & mask();; at = (at + 1) & mask()) {
    Slot& slot = slots_[at];
    if (slot.tag == 0) {
      slot.tag = tag;
      slot.count = 1;
      slot.name.assign(name);
      ++used_;
      return;
    }
    if (slot.tag == tag && fold_equal(slot.name, name)) {
      ++slot.count;
      return;
    }
  }
}

void NameCounts::remove(std::string_view name) {
  std::size_t hole = find(name);
  if (hole == kNone || --slots_[hole].count > 0) return;
  // Linear probing keeps no gaps: every later name of the same run whose
  // home is not between the hole and itself moves back into the hole.
  slots_[hole] = Slot();
  --used_;
  for (std::size_t at = (hole + 1) & mask(); slots_[at].tag != 0; at = (at + 1) & mask()) {
    const std::size_t home = slots_[at].tag & mask();
    // The second form serves a wrapped run: in 16 slots with hole 14 and at 1, home 15 stays, home
    // 14 moves.
    const bool homeAfterHole = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
    if (homeAfterHole) continue;
    slots_[hole] = std::move(slots_[at]);
    slots_[at] = Slot();
    hole = at;
  }
}

}  // namespace host
