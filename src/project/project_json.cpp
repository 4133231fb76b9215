// The project is built while the file is read, value by value: every name
// and value is copied once, straight into the project's arena, and numbers
// arrive as the text that the file holds.
//
// The builder keeps a stack of the open objects and arrays, each with the
// role it plays in the file, and checks each value against the role that the
// next value must play. The first problem stops the reading. The roles and
// the keys of the file are in project_file_shape.h, the store of attribute
// names in attribute_name_store.h, the capture of the file's "report"
// object in report_capture.h and the JSON pointer that a message names in
// project_json_path.h, and the order of an object's attributes by name in
// attribute_sort.h.
#include "project/project_json.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>

#include "host/text_utils.h"
#include "project/attribute_name_store.h"
#include "project/attribute_sort.h"
#include "project/json_chunks.h"
#include "project/json_event_reader.h"
#include "project/json_syntax_error.h"
#include "project/project_file_shape.h"
#include "project/project_json_path.h"
#include "project/report_capture.h"

namespace host {

namespace {

using project_file::AttributeNameStore;
using project_file::AttributeSort;
using project_file::element_role;
using project_file::expected_shape;
using project_file::FixedKey;
using project_file::FixedKeys;
using project_file::fixed_keys;
using project_file::KnownName;
using project_file::ReportCapture;
using project_file::Role;
using project_file::takes_anything;

class ProjectBuilder {
public:
  explicit ProjectBuilder(std::string_view source)
      : source_(source), project_(std::make_unique<Project>()) {}

  // The reader's flag that it met the escape \u0000 (decoded_zero).
  void follow_zero_flag(const bool& zeroDecoded) { zeroDecoded_ = &zeroDecoded; }

  // Room for the attributes of a text of this many bytes, taken before the
  // reading so that the list is never copied as it grows: an attribute
  // takes some 30 bytes of a file and more, and the room beyond what the
  // file fills is address space that is never touched. Only a hint: a list
  // that needs more grows, and a request refused leaves it to that.
  void expect_bytes(std::size_t bytes) {
    try {
      project_->attributes.reserve(bytes / kBytesPerAttribute);
    } catch (const std::exception&) {
    }
  }

  // The project, once the whole text was read.
  std::unique_ptr<Project> take() { return std::move(project_); }
  const std::string& error() const { return error_; }

  bool null() {
    const Role role = expected();
    if (role == Role::RegistryText) {
      registry_field() = std::nullopt;
      return value_done();
    }
    if (takes_anything(role)) return any_value(ReportMember::Kind::kOther);
    return wrong_shape("null");
  }

  bool boolean(bool value) {
    const Role role = expected();
    if (!takes_anything(role)) return wrong_shape(value ? "true" : "false");
    if (role == Role::ReportMember) report_.member_flag(value);
    return any_value(ReportMember::Kind::kBoolean);
  }

  bool number(std::string_view text) {
    const Role role = expected();
    if (role == Role::Value) return add_attribute(keep(text)) && value_done();
    if (takes_anything(role)) return any_value(ReportMember::Kind::kOther);
    return wrong_shape("a number");
  }

  bool string(std::string_view value) {
    switch (expected()) {
      case Role::Value:
        if (!add_attribute(keep(value))) return false;
        break;
      case Role::ValueLine:
        if (frames_.back().index > 0) joined_ += '\n';
        joined_ += value;
        break;
      case Role::ListEntry:
        if (!no_zero_in_value(value)) return false;
        store().list_entries.push_back(keep(value));
        break;
      case Role::DisplayName:
        if (!no_zero_in_value(value)) return false;
        project_->settings.display_names.try_emplace(frames_.back().key, keep(value));
        break;
      case Role::StreamAttribute:
        if (!no_zero_in_value(value)) return false;
        project_->settings.stream_attributes.insert(keep(value));
        break;
      case Role::SizerField: {
        SizerTemplate& t = project_->settings.sizer_templates.back();
        const std::string_view field = frames_.back().key;
        if (!no_zero_in_value(value)) return false;
        const std::string_view text = keep(value);
        if (field == "code")
          t.code = text;
        else if (field == "category")
          t.category = without_end_blanks(text);
        else
          t.type = without_end_blanks(text);
        break;
      }
      case Role::RegistryText:
        registry_field() = std::string(value);
        break;
      case Role::ReportMember:
        report_.member_text(value);
        return any_value(ReportMember::Kind::kText);
      case Role::Report:
      case Role::Ignored:
        return any_value(ReportMember::Kind::kOther);
      default:
        return wrong_shape("a string");
    }
    return value_done();
  }

  bool start_object() {
    Role role = expected();
    switch (role) {
      case Role::Project:
      case Role::Stores:
      case Role::Store:
      case Role::Object:
      case Role::DisplayNames:
      case Role::Registry:
      case Role::Ignored:
        break;
      case Role::Attributes:
        object().first_attribute = static_cast<std::uint32_t>(project_->attributes.size());
        break;
      case Role::SizerTemplate:
        project_->settings.sizer_templates.emplace_back();
        break;
      case Role::Report:
        report_.object_begins(project_->report);
        break;
      case Role::ReportMember:
        report_.member_is(ReportMember::Kind::kOther);
        role = Role::Ignored;
        break;
      default:
        return wrong_shape("an object");
    }
    frames_.push_back(Frame{role, Role::Ignored, {}, 0, 0, false});
    return true;
  }

  bool key(std::string_view name) {
    Frame& frame = frames_.back();
    switch (frame.role) {
      case Role::Stores: return store_key(name);
      case Role::Store: return object_key(name);
      case Role::Attributes: {
        const KnownName known = attribute_name(name);
        frame.key = known.text;
        attributeName_ = known.number;
        frame.child = Role::Value;
        return error_.empty();
      }
      case Role::DisplayNames: {
        frame.key = keep(name);
        frame.child = Role::DisplayName;
        if (!no_zero_character()) return false;
        std::string_view earlier;
        return !project_->settings.display_names.find(frame.key, &earlier) || duplicate(earlier);
      }
      case Role::Report:
        frame.key = keep(name);
        frame.child = Role::ReportMember;
        report_.member_named(project_->report, name);
        return true;
      case Role::Ignored:
        frame.child = Role::Ignored;
        return true;
      default:
        return fixed_key(frame, name);
    }
  }

  bool end_object() {
    if (frames_.back().role == Role::Attributes && !finish_attributes()) return false;
    frames_.pop_back();
    return value_done();
  }

  bool start_array() {
    Role role = expected();
    switch (role) {
      case Role::Value:
        joined_.clear();
        break;
      case Role::List:
        object().first_entry = static_cast<std::uint32_t>(store().list_entries.size());
        break;
      case Role::StreamAttributes:
        project_->settings.streams_listed = true;
        break;
      case Role::Report:
        report_.other_value(project_->report);
        role = Role::Ignored;
        break;
      case Role::ReportMember:
        report_.member_is(ReportMember::Kind::kOther);
        role = Role::Ignored;
        break;
      case Role::SizerTemplates:
      case Role::Ignored:
        break;
      default:
        return wrong_shape("an array");
    }
    frames_.push_back(Frame{role, element_role(role), {}, 0, 0, true});
    return true;
  }

  bool end_array() {
    const Role role = frames_.back().role;
    frames_.pop_back();
    if (role == Role::Value) {
      if (!add_attribute(keep(joined_))) return false;
    } else if (role == Role::List) {
      StoredObject& o = object();
      o.entry_count = static_cast<std::uint32_t>(store().list_entries.size() - o.first_entry);
    }
    return value_done();
  }

private:
  static constexpr std::size_t kBytesPerAttribute = 24;

  struct Frame {
    Role role;
    Role child;             // the role of the next value in it
    std::string_view key;   // an object's last key
    size_t index;           // an array's next position
    unsigned seen;          // the fixed keys given so far, one bit each
    bool array;
  };

  // A lasting copy of a text read: a zero byte can come only from the
  // escape \u0000, which the reader tells of (see build).
  std::string_view keep(std::string_view text) { return project_->texts.add_unsearched(text); }

  Role expected() const { return frames_.empty() ? Role::Project : frames_.back().child; }

  Store& store() { return project_->stores.back(); }
  StoredObject& object() { return store().objects.back(); }

  std::optional<std::string>& registry_field() {
    const std::string_view field = frames_.back().key;
    HostSettings& s = project_->settings;
    if (field == "program_name") return s.program_name;
    if (field == "version") return s.version;
    if (field == "build") return s.build;
    return s.system_cache_dir;
  }

  // After a whole value: the array that holds it moves on.
  bool value_done() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }

  // A string, number, true, false or null where anything goes.
  bool any_value(ReportMember::Kind kind) {
    const Role role = expected();
    if (role == Role::Report) report_.other_value(project_->report);
    if (role == Role::ReportMember) report_.member_is(kind);
    return value_done();
  }

  // The lasting copy of an attribute name, kept once for the project. A
  // name that no_zero_character let pass once is known to be good.
  KnownName attribute_name(std::string_view name) {
    if (const KnownName* known = knownNames_.find(name)) return *known;
    std::vector<std::string_view>& names = project_->attribute_names;
    const KnownName kept{keep(name), static_cast<std::uint32_t>(names.size())};
    names.push_back(kept.text);
    sort_.name_added(kept.text);
    frames_.back().key = kept.text;
    if (!no_zero_character()) return kept;
    knownNames_.remember(kept);
    return kept;
  }

  // A value ends at a zero character wherever the host hands it on as a C
  // text, so one that holds one would be read cut short: it is refused.
  // Only a text after the reader's first \u0000 can hold one, so most
  // projects search no value.
  bool no_zero_in_value(std::string_view value) {
    if (!*zeroDecoded_ || value.find('\0') == std::string_view::npos) return true;
    return fail(path() + ": a value cannot hold the character \\u0000");
  }

  // The value of the attribute whose name was given last.
  bool add_attribute(std::string_view value) {
    if (static_cast<std::uint64_t>(value.size()) > std::numeric_limits<std::uint32_t>::max())
      return fail(path() + ": the value is longer than 4 GiB");
    if (!no_zero_in_value(value)) return false;
    project_->attributes.push_back(
        StoredAttribute{value.data(), static_cast<std::uint32_t>(value.size()), attributeName_});
    return true;
  }

  // A name ends at a zero character wherever the host hands it on as a C
  // text, so two names would read the same: the key just given may hold none.
  bool no_zero_character() {
    const std::string_view name = frames_.back().key;
    if (name.find('\0') == std::string_view::npos) return true;
    return fail(path() + ": a name cannot hold the character \\u0000");
  }

  bool store_key(std::string_view name) {
    Frame& frame = frames_.back();
    frame.key = keep(name);
    frame.child = Role::Store;
    if (!no_zero_character()) return false;
    auto [at, added] = project_->store_index.try_emplace(
        frame.key, static_cast<std::uint32_t>(project_->stores.size()));
    if (!added) return duplicate(project_->stores[*at].name);
    project_->stores.emplace_back();
    store().name = frame.key;
    return true;
  }

  bool object_key(std::string_view name) {
    Frame& frame = frames_.back();
    frame.key = keep(name);
    frame.child = Role::Object;
    if (!no_zero_character()) return false;
    Store& s = store();
    auto [at, added] =
        s.object_index.try_emplace(frame.key, static_cast<std::uint32_t>(s.objects.size()));
    if (!added) return duplicate(s.objects[*at].name);
    StoredObject o;
    o.name = frame.key;
    o.first_attribute = static_cast<std::uint32_t>(project_->attributes.size());
    o.first_entry = static_cast<std::uint32_t>(s.list_entries.size());
    s.objects.push_back(o);
    return true;
  }

  bool fixed_key(Frame& frame, std::string_view name) {
    const FixedKeys keys = fixed_keys(frame.role);
    for (const FixedKey* k = keys.begin; k != keys.end; ++k) {
      if (k->name != name) continue;
      frame.key = k->name;
      frame.child = k->role;
      const unsigned bit = 1u << (k - keys.begin);
      if (frame.seen & bit) return fail(path() + ": the key is given twice");
      frame.seen |= bit;
      return true;
    }
    unknownKey_ = name;
    frame.key = unknownKey_;  // for the message only
    std::string message = path() + ": unknown key; expected ";
    for (const FixedKey* k = keys.begin; k != keys.end; ++k) {
      if (k != keys.begin) message += k + 1 == keys.end ? " or " : ", ";
      message += '"';
      message += k->name;
      message += '"';
    }
    return fail(message);
  }

  // The object's attributes are all read: put them in their order by name.
  bool finish_attributes() {
    std::vector<StoredAttribute>& attributes = project_->attributes;
    StoredObject& o = object();
    o.attribute_count = static_cast<std::uint32_t>(attributes.size() - o.first_attribute);
    if (o.attribute_count < 2) return true;
    AttributeSort::Clash clash;
    if (sort_.sort(attributes, o.first_attribute, project_->attribute_names, clash)) return true;
    frames_.back().key = clash.later;
    return duplicate(clash.earlier);
  }

  // The key just given names what earlier names.
  bool duplicate(std::string_view earlier) {
    const std::string_view later = frames_.back().key;
    if (earlier == later) return fail(path() + ": the name is given twice");
    return fail(path() + ": the same name as \"" + std::string(earlier) +
                "\" (letter case is ignored in names)");
  }

  bool wrong_shape(const char* found) {
    std::string message = "must be " + std::string(expected_shape(expected())) + ", not " + found;
    if (frames_.empty()) return fail("the top level " + message);
    return fail(path() + ": " + message);
  }

  // The JSON pointer of the value or key being read.
  std::string path() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (f.array)
        project_file::append_index_segment(p, f.index);
      else
        project_file::append_key_segment(p, f.key);
    }
    return p;
  }

  bool fail(const std::string& message) {
    error_ = std::string(source_) + ": " + message;
    return false;
  }

  std::string_view source_;
  AttributeSort sort_;  // of each object's attributes, where it ends
  std::unique_ptr<Project> project_;
  std::vector<Frame> frames_;
  std::string joined_;  // the lines of an array value read so far
  AttributeNameStore knownNames_;
  std::uint32_t attributeName_ = 0;  // the number of the attribute name given last
  ReportCapture report_;  // the file's "report" object, into project_->report
  std::string unknownKey_;
  std::string error_;
  const bool* zeroDecoded_ = &kNoZero;
  static constexpr bool kNoZero = false;
};

// Reads text into a project; place and syntax give the message of text
// that is not JSON.
template <class Place, class Syntax>
std::unique_ptr<Project> build(JsonChunks& text, std::string_view source, std::string& error,
                               Place place, Syntax syntax) {
  ProjectBuilder builder(source);
  builder.expect_bytes(text.size_hint());
  JsonEventReader<ProjectBuilder> reader(text, builder);
  builder.follow_zero_flag(reader.zero_flag());
  switch (reader.read()) {
    case JsonOutcome::kRead: {
      std::unique_ptr<Project> project = builder.take();
      if (reader.decoded_zero()) project->texts.note_zero_byte();
      return project;
    }
    case JsonOutcome::kStopped:
      error = builder.error();
      return nullptr;
    case JsonOutcome::kReadFailed:
      error = std::string(source) + ": cannot be read: " + std::strerror(text.error_number());
      return nullptr;
    case JsonOutcome::kNotJson:
      break;
  }
  // The words of the slower reader, or, should it find the text sound, a
  // message of our own at the same place.
  if (std::optional<std::string> words = syntax()) {
    error = std::move(*words);
  } else {
    error = place(reader.error_offset()) + "the text is not JSON here";
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Project> project_from_json(std::string_view json, std::string_view source,
                                           std::string& error) {
  JsonChunks text(json);
  return build(
      text, source, error,
      [&](std::size_t offset) { return text_place(json, offset, source); },
      [&] { return json_syntax_error(json, source); });
}

std::unique_ptr<Project> project_from_json(std::FILE* file, std::string_view source,
                                           std::string& error) {
  JsonChunks text(file);
  return build(
      text, source, error,
      [&](std::size_t offset) { return file_place(file, offset, source); },
      [&] { return json_syntax_error(file, source); });
}

}  // namespace host
