#include "project/loaded_project.h"

#include <algorithm>

#include "project/project_loader.h"

namespace host {

namespace {

// Owns the project in force.
std::unique_ptr<Project>& project_in_force() {
  static std::unique_ptr<Project> project;
  return project;
}

std::uint64_t generation = 0;

}  // namespace

bool attribute_name_before(std::string_view a, std::string_view b) {
  const int c = fold_compare(a, b);
  return c != 0 ? c < 0 : a < b;
}

const StoredObject* Store::find_object(std::string_view objectName) const {
  const std::uint32_t* at = object_index.find(objectName);
  return at ? &objects[*at] : nullptr;
}

const StoredAttribute* Project::find_attribute(const StoredObject& object,
                                             std::string_view attribute) const {
  // Names of one object differ in more than letter case (the loader makes
  // sure), so the folded order has at most one match.
  const StoredAttribute* first = attributes.data() + object.first_attribute;
  const StoredAttribute* last = first + object.attribute_count;
  const StoredAttribute* it =
      std::lower_bound(first, last, attribute, [this](const StoredAttribute& a, std::string_view name) {
        return fold_compare(name_of(a), name) < 0;
      });
  if (it == last || !fold_equal(name_of(*it), attribute)) return nullptr;
  return it;
}

const Store* Project::find_store(std::string_view storeName) const {
  // Store names differ in more than letter case, so an equal name is that store.
  if (lastStore_ < stores.size() && fold_equal(stores[lastStore_].name, storeName))
    return &stores[lastStore_];
  const std::uint32_t* at = store_index.find(storeName);
  if (!at) return nullptr;
  lastStore_ = *at;
  return &stores[*at];
}

namespace loaded {

const Project* in_force = nullptr;

const Project& empty_project() {
  static const Project empty{};
  return empty;
}

}  // namespace loaded

void replace_project(std::unique_ptr<Project> project) {
  if (!project) return;
  // The pointer first: no read may see the project that is about to go.
  loaded::in_force = project.get();
  project_in_force() = std::move(project);
  ++generation;
}

std::uint64_t loaded_generation() { return generation; }

}  // namespace host
