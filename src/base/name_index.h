// Name indexes: names (ASCII letter case ignored) to values, in one slot
// table, so that a lookup costs one look at the table and, when a name of
// the same hash is there, one look at that name. The names are views; their texts must outlive the index (the
// project's text arena holds them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii_fold.h"
#include "base/slot_table.h"

namespace host {

template <class Value>
class NameIndex {
public:
  // Adds name with value unless an equal name is there already; the value
  // kept for the name, and whether it was added.
  std::pair<const Value*, bool> try_emplace(std::string_view name, Value value) {
    make_room_for_one(slots_, count_);
    const std::uint32_t tag = name_tag(name);
    Slot& slot = slots_[probe_slots(slots_, tag, same_name(name))];
    if (slot.tag != 0) return {&slot.value, false};
    slot = Slot{name, tag, std::move(value)};
    ++count_;
    return {&slot.value, true};
  }

  // The value of the name equal to name, or null; *stored (when given)
  // gets that name as it was added.
  const Value* find(std::string_view name, std::string_view* stored = nullptr) const {
    if (count_ == 0) return nullptr;
    const Slot& slot = slots_[probe_slots(slots_, name_tag(name), same_name(name))];
    if (slot.tag == 0) return nullptr;
    if (stored) *stored = slot.name;
    return &slot.value;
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

  static auto same_name(std::string_view name) {
    return [name](const Slot& slot) { return fold_equal(slot.name, name); };
  }

  std::vector<Slot> slots_;  // a power of two, at most half used
  std::size_t count_ = 0;
};

}  // namespace host
