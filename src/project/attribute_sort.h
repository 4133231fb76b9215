// The order of an object's attributes by name, worked out where the object
// ends in the file: names that differ only in letter case sit side by side,
// and two such names in one object are refused. Each name gets two numbers
// once, its first sixteen bytes folded, so that most comparisons are of
// numbers; the whole names are compared only where those are the same.
// Inline: it runs at the end of every object of the file, inside the
// reader's loop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/ascii_fold.h"
#include "project/loaded_project.h"

namespace host::project_file {

class AttributeSort {
public:
  // Two names of one object that fold alike: the one given first, and the
  // one given after it.
  struct Clash {
    std::string_view earlier;
    std::string_view later;
  };

  // The project's next attribute name, numbered in the order names are
  // added.
  void name_added(std::string_view name) { nameKeys_.push_back(name_key(name)); }

  // Puts attributes[first ...] in name order, names being the project's
  // attribute names. When two of them fold alike, returns false with the
  // two in clash and leaves the attributes as they were.
  bool sort(std::vector<StoredAttribute>& attributes, std::uint32_t first,
            const std::vector<std::string_view>& names, Clash& clash) {
    order_.clear();
    bool sorted = true;
    const StoredAttribute* const given = attributes.data();
    const NameKey* const keys = nameKeys_.data();
    const auto end = static_cast<std::uint32_t>(attributes.size());
    for (std::uint32_t i = first; i < end; ++i) {
      const NameKey key = keys[given[i].name];
      sorted = sorted && (order_.empty() || order_.back().key < key);
      order_.push_back({key, i});
    }
    // Names already in their order, sixteen bytes apart, stay where they are.
    if (sorted) return true;
    std::sort(order_.begin(), order_.end(), [&](const Ranked& a, const Ranked& b) {
      if (a.key != b.key) return a.key < b.key;
      return attribute_name_before(names[attributes[a.index].name],
                                   names[attributes[b.index].name]);
    });
    // Names that fold alike share their first sixteen bytes folded.
    for (std::size_t k = 0; k + 1 < order_.size(); ++k) {
      if (order_[k].key != order_[k + 1].key) continue;
      const std::string_view a = names[attributes[order_[k].index].name];
      const std::string_view b = names[attributes[order_[k + 1].index].name];
      if (!fold_equal(a, b)) continue;
      const bool a_first = order_[k].index < order_[k + 1].index;
      clash = a_first ? Clash{a, b} : Clash{b, a};
      return false;
    }
    reordered_.clear();
    for (const Ranked& r : order_) reordered_.push_back(attributes[r.index]);
    std::copy(reordered_.begin(), reordered_.end(), attributes.begin() + first);
    return true;
  }

private:
  // The first sixteen bytes of a name folded, the first the highest, zeros
  // past its end: numbers in the order of the names (no name holds a zero
  // byte).
  struct NameKey {
    std::uint64_t high;
    std::uint64_t low;
    bool operator==(const NameKey&) const = default;
    bool operator<(const NameKey& other) const {
      return high != other.high ? high < other.high : low < other.low;
    }
  };
  static NameKey name_key(std::string_view name) {
    // word_at puts the first byte lowest on every machine.
    const auto folded = [name](std::size_t at) {
      return at < name.size() ? __builtin_bswap64(fold_word(word_at(name, at))) : 0;
    };
    return NameKey{folded(0), folded(8)};
  }

  struct Ranked {
    NameKey key;
    std::uint32_t index;
  };

  std::vector<Ranked> order_;  // sort's work list
  std::vector<StoredAttribute> reordered_;  // and its attributes in name order
  std::vector<NameKey> nameKeys_;  // of each attribute name, by number
};

}  // namespace host::project_file
