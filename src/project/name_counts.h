// Name counts: how many times each name (ASCII letter case ignored) occurs,
// with copies of the names, in one slot table. A host list keeps one to
// answer membership in one look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii_fold.h"
#include "base/slot_table.h"

namespace host {

class NameCounts {
public:
  // The number of times name was added and not removed.
  int count(std::string_view name) const { return used_ == 0 ? 0 : slots_[slot_of(name)].count; }
  void add(std::string_view name);
  // Takes one off name's count; a name counted 0 goes.
  void remove(std::string_view name);
  void clear() {
    slots_.clear();
    used_ = 0;
  }
  void reserve(std::size_t names);

private:
  struct Slot {
    std::uint32_t tag = 0;  // name_tag of the name; 0 for a free slot
    int count = 0;
    std::string name;
  };

  // The position of name's slot, or of the free slot where it would go.
  std::size_t slot_of(std::string_view name) const {
    return probe_slots(slots_, name_tag(name),
                       [name](const Slot& slot) { return fold_equal(slot.name, name); });
  }
  std::size_t mask() const { return slots_.size() - 1; }

  std::vector<Slot> slots_;  // a power of two, at most half used
  std::size_t used_ = 0;
};

}  // namespace host
