// Name indexes: names (ASCII letter case ignored) to values, in one flat
// table probed in order from the name's hash, so that a lookup costs one
// look at the table and, when a name of the same hash is there, one look at
// that name. The names are views; their texts must outlive the index (the
// project's text arena holds them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "host/ascii_fold.h"

namespace host {

// Moves the used slots of from (those with a nonzero tag) into to, whose
// size is a power of two and whose slots are all free, each into the first
// free slot from its home (its tag's low bits) on.
template <class Slot>
void place_slots(std::vector<Slot>& from, std::vector<Slot>& to) {
  const std::size_t mask = to.size() - 1;
  for (Slot& slot : from) {
    if (slot.tag == 0) continue;
    std::size_t at = slot.tag & mask;
    while (to[at].tag != 0) at = (at + 1) & mask;
    to[at] = std::move(slot);
  }
}

template <class Value>
class NameIndex {
public:
  // Adds name with value unless an equal name is there already; the value
  // kept for the name, and whether it was added.
  std::pair<const Value*, bool> try_emplace(std::string_view name, Value value) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::uint32_t h = tag_of(name);
    for (std::size_t at = h & mask();; at = (at + 1) & mask()) {
      Slot& slot = slots_[at];
      if (slot.tag == 0) {
        slot = Slot{name, h, std::move(value)};
        ++count_;
        return {&slot.value, true};
      }
      if (slot.tag == h && fold_equal(slot.name, name)) return {&slot.value, false};
    }
  }

  // The value of the name equal to name, or null; *stored (when given)
  // gets that name as it was added.
  const Value* find(std::string_view name, std::string_view* stored = nullptr) const {
    if (count_ == 0) return nullptr;
    const std::uint32_t h = tag_of(name);
    for (std::size_t at = h & mask();; at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (slot.tag == 0) return nullptr;
      if (slot.tag == h && fold_equal(slot.name, name)) {
        if (stored) *stored = slot.name;
        return &slot.value;
      }
    }
  }

  std::size_t size() const { return count_; }

  // Calls visit(name, value) for every name, in no particular order.
  template <class Visit>
  void for_each(Visit visit) const {
    for (const Slot& slot : slots_)
      if (slot.tag != 0) visit(slot.name, slot.value);
  }

private:
  struct Slot {
    std::string_view name;
    std::uint32_t tag = 0;  // the name's hash with its lowest bit set; 0 for a free slot
    Value value{};
  };

  static std::uint32_t tag_of(std::string_view name) {
    return static_cast<std::uint32_t>(FoldHash()(name)) | 1u;
  }
  std::size_t mask() const { return slots_.size() - 1; }

  void grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
    old.swap(slots_);
    place_slots(old, slots_);
  }

  std::vector<Slot> slots_;  // a power of two, at most half used
  std::size_t count_ = 0;
};

}  // namespace host
