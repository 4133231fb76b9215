// Slot tables: the mechanics shared by the flat name tables (name indexes,
// name counts, the facts of attribute names). A table is a vector of slots
// whose size is a power of two and which is at most half used; each slot
// has a tag, the name's hash with its lowest bit set, and 0 marks a free
// slot. A name's home is its tag's low bits, and a lookup probes the slots
// in order from there to the first free one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii_fold.h"

namespace host {

// The tag of name; names equal but for ASCII letter case share it.
inline std::uint32_t name_tag(std::string_view name) {
  return static_cast<std::uint32_t>(FoldHash()(name)) | 1u;
}

// A text's place (where its bytes stand, and its length) mixed into 64 bits,
// for tables that know a text that lasts by its place rather than its bytes:
// the high bits are the well mixed ones.
inline std::uint64_t place_mix(std::string_view text) {
  const std::uint64_t place = reinterpret_cast<std::uintptr_t>(text.data());
  return (place ^ (std::uint64_t{text.size()} << 40)) * 0x9e3779b97f4a7c15ull;
}

// The position of the slot with this tag that same(slot) accepts, or else
// of the free slot where such a slot would go. slots must have a free slot.
template <class Slot, class Same>
std::size_t probe_slots(const std::vector<Slot>& slots, std::uint32_t tag, Same same) {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots[at];
    if (slot.tag == 0 || (slot.tag == tag && same(slot))) return at;
  }
}

// Makes slots slotCount slots (a power of two, room for every used slot),
// each used slot moved to the first free slot from its home on.
template <class Slot>
void resize_slots(std::vector<Slot>& slots, std::size_t slotCount) {
  std::vector<Slot> old(slotCount);
  old.swap(slots);
  const std::size_t mask = slots.size() - 1;
  for (Slot& slot : old) {
    if (slot.tag == 0) continue;
    std::size_t at = slot.tag & mask;
    while (slots[at].tag != 0) at = (at + 1) & mask;
    slots[at] = std::move(slot);
  }
}

// Before a slot is taken: doubles the table (to 16 slots at first) when one
// more used slot would fill more than half of it.
template <class Slot>
void make_room_for_one(std::vector<Slot>& slots, std::size_t used) {
  if (2 * (used + 1) > slots.size()) resize_slots(slots, slots.empty() ? 16 : 2 * slots.size());
}

}  // namespace host
