// Name counts: how many times each name (ASCII letter case ignored) occurs,
// with copies of the names, in one flat table probed in order from the
// name's hash. A host list keeps one to answer membership in one look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/ascii_fold.h"
#include "host/name_index.h"

namespace host {

class NameCounts {
public:
  // The number of times name was added and not removed.
  int count(std::string_view name) const {
    const std::size_t at = find(name);
    return at == kNone ? 0 : slots_[at].count;
  }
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
    std::uint64_t tag = 0;  // the hash with its lowest bit set; 0 for a free slot
    int count = 0;
    std::string name;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  static std::uint64_t tag_of(std::string_view name) {
    return static_cast<std::uint64_t>(FoldHash()(name)) | 1u;
  }
  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t find(std::string_view name) const;
  void rebuild(std::size_t slotCount);

  std::vector<Slot> slots_;  // a power of two, at most half used
  std::size_t used_ = 0;
};

}  // namespace host
