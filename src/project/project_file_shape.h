// The shape of a project file: the role each value plays in it (the whole
// file, its stores, an object's attributes ...), what a value of each role
// must be, and the keys that an object of a fixed shape takes. The
// project's reader checks every value against the role that it plays.
#pragma once

#include <iterator>
#include <string_view>

namespace host::project_file {

// What a value in the file is.
enum class Role {
  Project,           // the whole file
  Stores,            // "stores": store name -> store
  Store,             // object name -> object
  Object,            // "attributes", "list"
  Attributes,        // attribute name -> value
  Value,             // string, number or array of strings
  ValueLine,         // a string of an array value
  List,              // "list": array of strings
  ListEntry,         // a string
  DisplayNames,      // name -> display name
  DisplayName,       // a string
  StreamAttributes,  // array of attribute names
  StreamAttribute,   // a string
  SizerTemplates,    // array of sizer templates
  SizerTemplate,     // "category", "type", "code"
  SizerField,        // a string
  Registry,          // "program_name", "version", "build", "system_cache_dir"
  RegistryText,      // a string or null
  Report,            // "report": anything, kept for the command
  ReportMember,      // a member of an object "report": anything
  Ignored,           // anything (what a report member holds)
};

inline const char* expected_shape(Role role) {
  switch (role) {
    case Role::Project: return "an object";
    case Role::Stores: return "an object of stores";
    case Role::Store: return "an object of objects";
    case Role::Object: return "an object";
    case Role::Attributes: return "an object of attributes";
    case Role::Value: return "a string, a number or an array of strings";
    case Role::List: return "an array of strings";
    case Role::DisplayNames: return "an object of display names";
    case Role::StreamAttributes: return "an array of strings";
    case Role::SizerTemplates: return "an array of objects";
    case Role::SizerTemplate: return "an object";
    case Role::Registry: return "an object";
    case Role::RegistryText: return "a string or null";
    case Role::ValueLine:
    case Role::ListEntry:
    case Role::DisplayName:
    case Role::StreamAttribute:
    case Role::SizerField: return "a string";
    case Role::Report:
    case Role::ReportMember:
    case Role::Ignored: break;
  }
  return "a value";
}

// Roles that take any value.
inline bool takes_anything(Role role) {
  return role == Role::Report || role == Role::ReportMember || role == Role::Ignored;
}

// The keys that an object of a fixed shape takes, with the role of each one's value.
struct FixedKey {
  std::string_view name;
  Role role;
};

inline constexpr FixedKey kProjectKeys[] = {
    {"stores", Role::Stores},
    {"display_names", Role::DisplayNames},
    {"stream_attributes", Role::StreamAttributes},
    {"sizer_templates", Role::SizerTemplates},
    {"registry", Role::Registry},
    {"report", Role::Report},
};
inline constexpr FixedKey kObjectKeys[] = {{"attributes", Role::Attributes}, {"list", Role::List}};
inline constexpr FixedKey kSizerTemplateKeys[] = {
    {"category", Role::SizerField}, {"type", Role::SizerField}, {"code", Role::SizerField}};
inline constexpr FixedKey kRegistryKeys[] = {{"program_name", Role::RegistryText},
                                             {"version", Role::RegistryText},
                                             {"build", Role::RegistryText},
                                             {"system_cache_dir", Role::RegistryText}};

struct FixedKeys {
  const FixedKey* begin;
  const FixedKey* end;
};

inline FixedKeys fixed_keys(Role role) {
  switch (role) {
    case Role::Project: return {std::begin(kProjectKeys), std::end(kProjectKeys)};
    case Role::Object: return {std::begin(kObjectKeys), std::end(kObjectKeys)};
    case Role::SizerTemplate: return {std::begin(kSizerTemplateKeys), std::end(kSizerTemplateKeys)};
    case Role::Registry: return {std::begin(kRegistryKeys), std::end(kRegistryKeys)};
    default: return {nullptr, nullptr};
  }
}

// The role of the elements of an array.
inline Role element_role(Role array) {
  switch (array) {
    case Role::Value: return Role::ValueLine;
    case Role::List: return Role::ListEntry;
    case Role::StreamAttributes: return Role::StreamAttribute;
    case Role::SizerTemplates: return Role::SizerTemplate;
    default: return Role::Ignored;
  }
}

}  // namespace host::project_file
