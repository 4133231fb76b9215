#include "tables/attribute_name_facts.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "host/object_store.h"
#include "host/project.h"
#include "tables/stage_units.h"

namespace repgen {

namespace {

AttributeNameFacts facts_of(std::string_view name) {
  AttributeNameFacts f;
  f.stream = host::vro_proc_is_stream(name, 0) != 0;
  f.shape = value_shape_of(name);
  f.passedOver = f.shape == ValueShape::kHidden || (!name.empty() && name[0] == '_') ||
                 name.starts_with("Cp");
  f.described = equals_ignore_case(name, "Description") ||
                equals_ignore_case(name, "COMPONENT FLOW RATES");
  f.shown.assign(name);
  TavUtilTrimSlot(f.shown, kShownNameWidth);
  f.message = classify_message(f.shown);
  f.stageUnits = names_stage_units(f.shown);
  return f;
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The names of the project in force and their facts.
struct KnownNames {
  static constexpr std::size_t kMostNames = std::size_t{1} << 16;
  std::uint64_t generation = 0;
  std::unordered_map<std::string, AttributeNameFacts, NameHash, std::equal_to<>> facts;
};

KnownNames& known_names() {
  static KnownNames known;
  return known;
}

}  // namespace

const AttributeNameFacts& attribute_name_facts(std::string_view name) {
  KnownNames& known = known_names();
  const std::uint64_t generation = host::project_generation();
  if (known.generation != generation) {
    known.facts.clear();
    known.generation = generation;
  }
  auto it = known.facts.find(name);
  if (it == known.facts.end()) it = known.facts.emplace(std::string(name), facts_of(name)).first;
  return it->second;
}

void forget_many_attribute_names() {
  KnownNames& known = known_names();
  if (known.facts.size() >= KnownNames::kMostNames) known.facts.clear();
}

}  // namespace repgen
