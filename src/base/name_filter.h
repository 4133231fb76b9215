// A quick "certainly not" for lookups by name in a set of names that is asked
// far more often than it changes (the stream-connection names, the display
// names): a name whose length, or whose first letter (ASCII letter case
// ignored), no name of the set has is not in it, which is told without
// hashing the name or touching the set's memory. Any other name must be
// looked up as usual.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ascii_fold.h"

namespace host {

class NameFilter {
public:
  // Notes a name of the set. A filter only ever learns names.
  void add(std::string_view name) {
    if (name.empty() || name.size() >= 64) {
      tellsNothing_ = true;
      return;
    }
    lengths_ |= std::uint64_t{1} << name.size();
    firsts_[fold_char(static_cast<unsigned char>(name[0]))] = true;
  }
  // True when name is certainly not in the set.
  bool rules_out(std::string_view name) const {
    if (tellsNothing_) return false;
    if (name.empty() || name.size() >= 64 || !((lengths_ >> name.size()) & 1)) return true;
    return !firsts_[fold_char(static_cast<unsigned char>(name[0]))];
  }

private:
  bool tellsNothing_ = false;  // the set has a name the filter cannot describe
  std::uint64_t lengths_ = 0;
  bool firsts_[256] = {};
};

}  // namespace host
