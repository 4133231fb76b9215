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
    names_.clear();
    used_ = 0;
    dropped_ = 0;
  }
  void reserve(std::size_t names);

private:
  // A small slot, and the name's copy in names_: a list of many thousand
  // names tends to be asked in the order of its entries, so the copies are
  // kept together in the order they came rather than one allocation each.
  struct Slot {
    std::uint32_t tag = 0;  // name_tag of the name; 0 for a free slot
    int count = 0;
    std::size_t at = 0;    // where its copy starts in names_
    std::size_t size = 0;  // its length
  };

  std::string_view name_of(const Slot& slot) const {
    return std::string_view(names_.data() + slot.at, slot.size);
  }
  // The position of name's slot, or of the free slot where it would go.
  std::size_t slot_of(std::string_view name) const {
    return probe_slots(slots_, name_tag(name), [this, name](const Slot& slot) {
      return slot.size == name.size() && fold_equal(name_of(slot), name);
    });
  }
  std::size_t mask() const { return slots_.size() - 1; }
  // Copies the names still counted into new room, in the order they came,
  // leaving out those gone.
  void compact();

  std::vector<Slot> slots_;  // a power of two, at most half used
  std::string names_;        // the names' copies, one after another
  std::size_t used_ = 0;
  std::size_t dropped_ = 0;  // bytes of names_ whose names went
};

}  // namespace host
