// The attribute names of a project, each kept once: the objects of a
// project share most of their attribute names, so a name met again is
// answered with the copy and the number it got the first time. Most names
// were met a moment ago: a small table of the names met last, found by a
// cheap hash of their first and last bytes, answers them before the set of
// all names is asked. A project of ever new names stops being looked up
// after kMostNames of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ascii_fold.h"

namespace host::project_file {

// A name kept: its lasting copy and its number in the project's
// attribute_names.
struct KnownName {
  std::string_view text;
  std::uint32_t number = 0;
};

class AttributeNameStore {
public:
  // The name as it was kept, when it was met before; null otherwise.
  const KnownName* find(std::string_view name) {
    KnownName& recent = recent_[recent_slot(name)];
    if (recent.text == name && recent.text.data()) return &recent;
    if (const auto known = names_.find(name); known != names_.end()) {
      recent = KnownName{known->first, known->second};
      return &recent;
    }
    return nullptr;
  }

  // A name just kept, whose text stays as long as the store: find answers
  // it from now on.
  void remember(const KnownName& kept) {
    if (names_.size() < kMostNames) names_.try_emplace(kept.text, kept.number);
    recent_[recent_slot(kept.text)] = kept;
  }

private:
  static constexpr std::size_t kMostNames = std::size_t{1} << 16;

  // The names met last: a slot for each value of the hash's top bits.
  static constexpr int kRecentNameBits = 12;
  static constexpr std::size_t kRecentNameSlots = std::size_t{1} << kRecentNameBits;
  static std::size_t recent_slot(std::string_view name) {
    std::uint64_t h = word_at(name, 0) ^ (name.size() * 0x9e3779b97f4a7c15ull);
    if (name.size() > 8) h ^= word_at(name, name.size() - 8) * 0xff51afd7ed558ccdull;
    h *= 0xc4ceb9fe1a85ec53ull;
    return static_cast<std::size_t>(h >> (64 - kRecentNameBits));
  }

  std::unordered_map<std::string_view, std::uint32_t> names_;  // views of the project's texts
  std::vector<KnownName> recent_ = std::vector<KnownName>(kRecentNameSlots);
};

}  // namespace host::project_file
