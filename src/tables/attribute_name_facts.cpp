#include "tables/attribute_name_facts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/ascii_fold.h"
#include "base/slot_table.h"
#include "host/store_reads.h"
#include "tables/row_plan.h"
#include "tables/stage_units.h"

namespace repgen {

namespace {

// value_shape_of(name) for a name whose message kind is message: the kinds
// that keep every line are the keywords value_shape_of looks for. The host
// is asked whether it names a stream connection where value_shape_of asks.
ValueShape shape_of_classified(std::string_view name, std::optional<MessageKind> message) {
  if (host::fold_equal(name, "object name")) return ValueShape::kHidden;
  // The kind is read only where there is one: a name of no kind leaves it
  // unset. A single test of "a kind, and not the note" lets the compiler
  // look at the unset kind first, which memory checkers report.
  if (message.has_value()) {
    if (*message != MessageKind::kNote) return ValueShape::kWhole;
    return host::is_stream_attribute(name) ? ValueShape::kStream : ValueShape::kLines;
  }
  return host::is_stream_attribute(name) ? ValueShape::kStream : ValueShape::kLines;
}

AttributeNameFacts facts_of(std::string_view name) {
  AttributeNameFacts f;
  f.stream = host::is_stream_attribute(name);
  f.shown.assign(name);
  TavUtilTrimSlot(f.shown, kShownNameWidth);
  f.message = classify_message(f.shown);
  // The keyword searches ignore letter case: a shown name that differs from
  // the name in letter case alone holds the same keywords.
  f.shape = host::fold_equal(f.shown, name) ? shape_of_classified(name, f.message)
                                            : value_shape_of(name);
  f.passedOver = f.shape == ValueShape::kHidden || (!name.empty() && name[0] == '_') ||
                 name.starts_with("Cp");
  f.described = host::fold_equal(name, "Description") ||
                host::fold_equal(name, "COMPONENT FLOW RATES");
  f.stageUnits = names_stage_units(f.shown);
  f.itemModel = host::fold_equal(name, "item model");
  const RowPlan::Name shown(f.shown);
  f.shownJoins = shown.joins;
  f.shownTagFree = shown.tagFree;
  return f;
}

// The names of the project in force and their facts: the facts stay where
// they are while names are added, and a slot table of tags, lengths and
// entries finds them.
class KnownNames {
public:
  static constexpr std::size_t kMostNames = std::size_t{1} << 16;

  // Starts over when another project is in force.
  void follow_project() {
    const std::uint64_t now = host::project_generation();
    if (generation_ != now) {
      clear();
      generation_ = now;
    }
  }

  // The facts of name; follow_project must have run for the call.
  const AttributeNameFacts& facts(std::string_view name) {
    host::make_room_for_one(slots_, count_);
    const std::uint32_t tag = host::name_tag(name);
    const std::uint32_t size = static_cast<std::uint32_t>(name.size());
    // Letter case counts: the tag ignores it, the comparison does not.
    Slot& slot = slots_[host::probe_slots(slots_, tag, [&](const Slot& s) {
      return s.size == size && std::memcmp(s.entry->name.data(), name.data(), size) == 0;
    })];
    if (slot.tag == 0) {
      entries_.push_back({kept(name), facts_of(name)});
      slot = {tag, size, &entries_.back()};
      ++count_;
    }
    return slot.entry->facts;
  }

  // The facts of a name whose text lasts while the project is in force: a
  // name met again at the same place, with the same length, is the same
  // name. follow_project must have run for the call.
  const AttributeNameFacts& facts_of_lasting(std::string_view name) {
    Placed& placed = placed_[host::place_mix(name) >> (64 - kPlacedBits)];
    if (placed.facts && placed.data == name.data() && placed.size == name.size())
      return *placed.facts;
    const AttributeNameFacts& found = facts(name);
    placed = {name.data(), name.size(), &found};
    return found;
  }

  std::size_t size() const { return count_; }

  void clear() {
    entries_.clear();
    slots_.clear();
    blocks_.clear();
    left_ = 0;
    count_ = 0;
    placed_.assign(kPlacedSlots, Placed{});
  }

private:
  struct Entry {
    std::string_view name;  // in blocks_
    AttributeNameFacts facts;
  };

  // A lasting copy of name: the names are kept in large blocks rather than
  // one allocation each, so that a project of ever new names does not
  // scatter them over the heap.
  std::string_view kept(std::string_view name) {
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    if (name.empty()) return "";
    if (name.size() > left_) {
      const std::size_t size = std::max(kBlock, name.size());
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      next_ = blocks_.back().get();
      left_ = size;
    }
    std::memcpy(next_, name.data(), name.size());
    const std::string_view copy(next_, name.size());
    next_ += name.size();
    left_ -= name.size();
    return copy;
  }
  struct Slot {
    std::uint32_t tag = 0;  // 0 for a free slot
    std::uint32_t size = 0;
    const Entry* entry = nullptr;
  };

  // Where the names met last stand, and their facts: a slot for each value
  // of a cheap hash of the place. Emptied with the facts.
  struct Placed {
    const char* data = nullptr;
    std::size_t size = 0;
    const AttributeNameFacts* facts = nullptr;
  };
  static constexpr int kPlacedBits = 12;
  static constexpr std::size_t kPlacedSlots = std::size_t{1} << kPlacedBits;
  std::vector<Placed> placed_ = std::vector<Placed>(kPlacedSlots);

  std::uint64_t generation_ = 0;
  std::size_t count_ = 0;
  std::deque<Entry> entries_;  // stay where they are as entries are added
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::vector<Slot> slots_;    // a power of two, at most half used
};

KnownNames& known_names() {
  static KnownNames known;
  return known;
}

// The facts of each attribute's name into facts, each found by find.
template <class Find>
void facts_of_each(std::span<const host::AttributeView> attributes,
                   std::vector<const AttributeNameFacts*>& facts, Find find) {
  KnownNames& known = known_names();
  if (known.size() >= KnownNames::kMostNames) known.clear();
  known.follow_project();
  facts.clear();
  facts.reserve(attributes.size());
  for (const host::AttributeView& a : attributes) facts.push_back(&find(known, a.name));
}

}  // namespace

void attribute_name_facts_of(std::span<const host::AttributeView> attributes,
                             std::vector<const AttributeNameFacts*>& facts) {
  facts_of_each(attributes, facts, [](KnownNames& known, std::string_view name) -> const auto& {
    return known.facts(name);
  });
}

void attribute_name_facts_of(const host::AttributeTexts& attributes,
                             std::vector<const AttributeNameFacts*>& facts) {
  if (!attributes.lasting) {
    attribute_name_facts_of(attributes.views, facts);
    return;
  }
  facts_of_each(attributes.views, facts,
                [](KnownNames& known, std::string_view name) -> const auto& {
                  return known.facts_of_lasting(name);
                });
}

}  // namespace repgen
