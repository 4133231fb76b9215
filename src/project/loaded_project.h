// The project that the host layer answers from: its object stores and host
// settings, as the project loader built them. There is always one; before
// any load, and after reset_host, it has no stores and default settings.
//
// An object's attributes are kept in their order by name, worked out once at
// load, so that reading an object's sorted attributes is linear and finding
// one attribute is a binary search.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/ascii_fold.h"
#include "base/name_index.h"
#include "project/host_settings.h"
#include "project/report_object.h"
#include "project/text_arena.h"

namespace host {

// Sixteen bytes: a project holds millions of them. The name is a number
// in the project's attribute_names, since the objects of a project share
// most of their names.
struct StoredAttribute {
  const char* value_data;
  std::uint32_t value_size;
  std::uint32_t name;
  std::string_view value() const { return std::string_view(value_data, value_size); }
};

struct StoredObject {
  std::string_view name;
  // The object's attributes are attributes[first_attribute ...
  // first_attribute + attribute_count) of the project, in name order.
  std::uint32_t first_attribute = 0;
  std::uint32_t attribute_count = 0;
  // Its stored list is list_entries[first_entry ... first_entry + entry_count).
  std::uint32_t first_entry = 0;
  std::uint32_t entry_count = 0;
};

struct Store {
  std::string_view name;
  std::vector<StoredObject> objects;  // file order
  NameIndex<std::uint32_t> object_index;
  std::vector<std::string_view> list_entries;

  const StoredObject* find_object(std::string_view objectName) const;
};

struct Project {
  TextArena texts;  // every name and value of the project
  std::vector<Store> stores;
  // The attributes of every store's objects, in one list that the loader
  // can size from the file before it reads.
  std::vector<StoredAttribute> attributes;
  std::vector<std::string_view> attribute_names;
  NameIndex<std::uint32_t> store_index;
  HostSettings settings;
  ReportObject report;  // for the command only

  const Store* find_store(std::string_view storeName) const;
  const StoredAttribute* find_attribute(const StoredObject& object, std::string_view attribute) const;
  std::string_view name_of(const StoredAttribute& attribute) const {
    return attribute_names[attribute.name];
  }

private:
  // The store found last: most calls name the same store as the one before.
  mutable std::size_t lastStore_ = static_cast<std::size_t>(-1);
};

// Name order of attributes: bytes with ASCII letters folded to lower case,
// ties in byte order of the names as written.
bool attribute_name_before(std::string_view a, std::string_view b);

namespace loaded {
// The project put in force last; null before the first. Read through
// current_project, which every read of the host asks for: one load, with no
// call and no check that a static has been made.
extern const Project* in_force;
const Project& empty_project();
}  // namespace loaded

// The project in force: an empty one before any is loaded.
inline const Project& current_project() {
  const Project* project = loaded::in_force;
  return project ? *project : loaded::empty_project();
}
// Puts project in force (not null), dropping the one before.
void replace_project(std::unique_ptr<Project> project);
// A number that changes with every project put in force: our JSON host's
// generation.
std::uint64_t loaded_generation();

}  // namespace host
