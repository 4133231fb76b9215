#include "tables/table_rows.h"

#include "base/ascii_fold.h"
#include "tables/sizing_filter.h"

namespace repgen {

namespace {

// A value is copied from the store with at most this many characters.
constexpr std::size_t kValueCut = 6142;

}  // namespace

TableMode table_mode_of(std::string_view label) {
  if (label == kProcessDataLabel) return TableMode::kProcess;
  if (label == kSizingDataLabel) return TableMode::kSizing;
  return TableMode::kNormal;
}

namespace {

// The room of the last ObjectAttributes to go, empty, for the next to start
// with: a report makes one for each table it writes, and most objects'
// attributes fit the room an earlier one grew. Reports run one at a time
// (the library's lock). Room for more than kKeptViews attributes is let go.
struct SpareRoom {
  static constexpr std::size_t kKeptViews = 4096;
  std::vector<host::AttributeView> views;
  std::vector<const AttributeNameFacts*> facts;
  bool held = false;
};
SpareRoom spareRoom;

}  // namespace

ObjectAttributes::ObjectAttributes() {
  if (!spareRoom.held) return;
  texts_.views.swap(spareRoom.views);
  facts_.swap(spareRoom.facts);
  spareRoom.held = false;
}

ObjectAttributes::~ObjectAttributes() {
  if (spareRoom.held || texts_.views.capacity() > SpareRoom::kKeptViews ||
      facts_.capacity() > SpareRoom::kKeptViews)
    return;
  texts_.views.clear();
  facts_.clear();
  spareRoom.views.swap(texts_.views);
  spareRoom.facts.swap(facts_);
  spareRoom.held = true;
}

void ObjectAttributes::load(std::string_view store, const std::string& objectName,
                            TableMode mode) {
  host::view_sorted_attributes(store, objectName, texts_);
  if (mode == TableMode::kSizing) rep_gen_sizing_filter(texts_, objectName);
  attribute_name_facts_of(texts_, facts_);
  // One walk finds the item model (the last of its names) and the stream
  // connections, which the tables take before the other rows.
  itemModel_ = size();
  streams_.clear();
  for (std::size_t pos = 0; pos < facts_.size(); ++pos) {
    const AttributeNameFacts& facts = *facts_[pos];
    if (facts.itemModel) itemModel_ = pos;
    if (facts.stream) streams_.push_back(pos);
  }
}

ExcludedNames::ExcludedNames(const host::List* list) : list_(list) {
  for (int i = 0, n = host::list2_length(list); i < n; ++i) {
    const std::size_t size = host::list2_text_at(list, i).size();
    if (size < kLengthBits)
      lengths_ |= std::uint64_t{1} << size;
    else
      longEntries_ = true;
  }
}

std::optional<ShownValue> shown_value(const host::AttributeView& attribute,
                                      const AttributeNameFacts& facts,
                                      const ExcludedNames& excludedNames, RowScratch& scratch) {
  if (facts.passedOver) return std::nullopt;
  if (excludedNames.holds(attribute.name)) return std::nullopt;
  const std::string_view cut = attribute.value.substr(0, kValueCut);
  if (const std::optional<TrimmedView> trimmed = trim_view_as(facts.shape, cut)) {
    if (!trimmed->shown) return std::nullopt;
    return ShownValue{trimmed->value, trimmed->unit};
  }
  scratch.value.assign(cut);
  if (!trim_value_as(facts.shape, scratch.value, scratch.unit)) return std::nullopt;
  return ShownValue{scratch.value, scratch.unit};
}

}  // namespace repgen
