// The project file is read with a SAX handler rather than into a JSON
// document: numbers reach the handler as the text that the file holds, and
// every name and value is copied once, straight into the project's arena.
//
// The handler keeps a stack of the open objects and arrays, each with the
// role it plays in the file, and checks each event against the role that the
// next value must play. The first problem stops the parse.
#include "project/project_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numeric>
#include <utility>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "base/file_status.h"
#include "host/text_utils.h"

namespace host {

namespace {

using Json = nlohmann::json;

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
  Ignored,           // anything ("report")
};

const char* expected_shape(Role role) {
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
    case Role::Ignored: break;
  }
  return "a value";
}

// The keys that an object of a fixed shape takes, with the role of each one's value.
struct FixedKey {
  std::string_view name;
  Role role;
};

constexpr FixedKey kProjectKeys[] = {
    {"stores", Role::Stores},
    {"display_names", Role::DisplayNames},
    {"stream_attributes", Role::StreamAttributes},
    {"sizer_templates", Role::SizerTemplates},
    {"registry", Role::Registry},
    {"report", Role::Ignored},
};
constexpr FixedKey kObjectKeys[] = {{"attributes", Role::Attributes}, {"list", Role::List}};
constexpr FixedKey kSizerTemplateKeys[] = {
    {"category", Role::SizerField}, {"type", Role::SizerField}, {"code", Role::SizerField}};
constexpr FixedKey kRegistryKeys[] = {{"program_name", Role::RegistryText},
                                      {"version", Role::RegistryText},
                                      {"build", Role::RegistryText},
                                      {"system_cache_dir", Role::RegistryText}};

struct FixedKeys {
  const FixedKey* begin;
  const FixedKey* end;
};

FixedKeys fixed_keys(Role role) {
  switch (role) {
    case Role::Project: return {std::begin(kProjectKeys), std::end(kProjectKeys)};
    case Role::Object: return {std::begin(kObjectKeys), std::end(kObjectKeys)};
    case Role::SizerTemplate: return {std::begin(kSizerTemplateKeys), std::end(kSizerTemplateKeys)};
    case Role::Registry: return {std::begin(kRegistryKeys), std::end(kRegistryKeys)};
    default: return {nullptr, nullptr};
  }
}

// The role of the elements of an array.
Role element_role(Role array) {
  switch (array) {
    case Role::Value: return Role::ValueLine;
    case Role::List: return Role::ListEntry;
    case Role::StreamAttributes: return Role::StreamAttribute;
    case Role::SizerTemplates: return Role::SizerTemplate;
    default: return Role::Ignored;
  }
}

// The characters of a project, from a text in memory or from a file read in
// pieces, so that a large file is never held whole. The source can tell the
// last three characters read (the parser gives integers as numbers, and a
// "-0" would otherwise come back as "0") and whether it has reached the end.
class ProjectChars {
public:
  explicit ProjectChars(std::string_view text) : piece_(text) {}
  // file must be open for reading and is read from where it stands.
  explicit ProjectChars(std::FILE* file) : file_(file) {
    std::setvbuf(file_, nullptr, _IONBF, 0);  // the pieces are large
  }

  bool at_end() {
    if (at_ < piece_.size()) return false;
    if (file_ && !ended_) refill();
    return at_ >= piece_.size();
  }
  // Only when not at_end.
  char current() const { return piece_[at_]; }
  void advance() { ++at_; }

  std::size_t read() const { return pieceStart_ + at_; }
  // The character k places back from the end of what was read (1 the last);
  // only for k up to 3 and read() of at least k.
  char back(std::size_t k) const { return k <= at_ ? piece_[at_ - k] : tail_[k - at_ - 1]; }
  // True when the end is known to have been reached.
  bool ended() const { return at_ >= piece_.size() && (!file_ || ended_); }
  // True when reading the file failed; errno then tells why.
  bool failed() const { return failed_; }
  int error_number() const { return errno_; }

  // The line and column (from 1, in bytes) of the character at position at.
  // A file is read again from its start up to there; one that cannot be
  // read again (a pipe) counts as one line.
  std::pair<std::size_t, std::size_t> line_and_column(std::size_t at) const;

private:
  void refill() {
    // The last characters of the piece read so far stay known to back.
    std::array<char, 3> tail{};
    for (std::size_t k = 1; k <= tail.size(); ++k)
      tail[k - 1] = k <= piece_.size() ? piece_[piece_.size() - k] : tail_[k - piece_.size() - 1];
    tail_ = tail;
    pieceStart_ += piece_.size();
    if (buffer_.empty()) buffer_.resize(piece_size());
    const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (n < buffer_.size()) {
      ended_ = true;
      if (std::ferror(file_)) {
        failed_ = true;
        errno_ = errno;
      }
    }
    piece_ = std::string_view(buffer_.data(), n);
    at_ = 0;
  }

  // Pieces of 1 MiB; a smaller file is read in one piece of its size and a
  // byte more, so that its end shows in the first read.
  std::size_t piece_size() const {
    FileStatus info{};
    if (status_of_open(file_, info) && info.st_size >= 0 &&
        static_cast<std::uint64_t>(info.st_size) < kPiece)
      return static_cast<std::size_t>(info.st_size) + 1;
    return kPiece;
  }

  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::string_view piece_;  // the text, or the piece of the file read last
  std::size_t at_ = 0;          // in piece_
  std::size_t pieceStart_ = 0;  // the characters before piece_
  std::array<char, 3> tail_{};  // the last characters before piece_, last first
  bool ended_ = false;
  bool failed_ = false;
  int errno_ = 0;
};

std::pair<std::size_t, std::size_t> ProjectChars::line_and_column(std::size_t at) const {
  std::size_t line = 1, lineStart = 0, position = 0;
  auto count = [&](std::string_view text) {
    for (std::size_t feed; (feed = text.find('\n')) != std::string_view::npos;) {
      ++line;
      position += feed + 1;
      lineStart = position;
      text.remove_prefix(feed + 1);
    }
    position += text.size();
  };
  if (!file_) {
    count(piece_.substr(0, at));
  } else if (std::fseek(file_, 0, SEEK_SET) == 0) {
    std::string piece(kPiece, '\0');
    while (position < at) {
      const std::size_t n = std::fread(piece.data(), 1, std::min(kPiece, at - position), file_);
      if (n == 0) break;
      count(std::string_view(piece.data(), n));
    }
  }
  return {line, at - lineStart + 1};
}

// Iterators over the characters for the parser; every copy reads the one
// source, and an iterator equals the end once the source has ended.
class SourceChars {
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  explicit SourceChars(ProjectChars* source) : source_(source) {}
  reference operator*() const { return source_->current(); }
  SourceChars& operator++() {
    source_->advance();
    return *this;
  }
  SourceChars operator++(int) {
    SourceChars before = *this;
    ++*this;
    return before;
  }
  bool operator==(const SourceChars& other) const { return at_end() == other.at_end(); }

private:
  bool at_end() const { return !source_ || source_->at_end(); }
  ProjectChars* source_;  // null for the end
};

void append_path_segment(std::string& path, std::string_view segment) {
  path += '/';
  for (char c : segment) {
    if (c == '~')
      path += "~0";
    else if (c == '/')
      path += "~1";
    else
      path += c;
  }
}

// The text of the parser's message after its position.
std::string parse_problem(const std::string& what) {
  const size_t at = what.find("parse error");
  const size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

class ProjectReader final : public nlohmann::json_sax<Json> {
public:
  ProjectReader(ProjectChars& chars, std::string_view source)
      : chars_(chars), source_(source), project_(std::make_unique<Project>()) {}

  std::unique_ptr<Project> read(std::string& error) {
    const bool parsed = Json::sax_parse(SourceChars(&chars_), SourceChars(nullptr), this);
    if (chars_.failed()) {
      error = std::string(source_) + ": cannot be read: " + std::strerror(chars_.error_number());
      return nullptr;
    }
    if (!parsed || !error_.empty()) {
      error = error_.empty() ? std::string(source_) + ": cannot be read as a project" : error_;
      return nullptr;
    }
    return std::move(project_);
  }

  bool null() override {
    const Role role = expected();
    if (role == Role::RegistryText) {
      registry_field() = std::nullopt;
      return value_done();
    }
    return role == Role::Ignored ? value_done() : wrong_shape("null");
  }

  bool boolean(bool value) override {
    return expected() == Role::Ignored ? value_done() : wrong_shape(value ? "true" : "false");
  }

  bool number_integer(number_integer_t value) override {
    return number(value == 0 && negative_zero() ? std::string("-0") : std::to_string(value));
  }

  bool number_unsigned(number_unsigned_t value) override { return number(std::to_string(value)); }

  bool number_float(number_float_t, const string_t& text) override { return number(text); }

  bool string(string_t& value) override {
    switch (expected()) {
      case Role::Value:
        add_attribute(project_->texts.add(value));
        break;
      case Role::ValueLine:
        if (frames_.back().index > 0) joined_ += '\n';
        joined_ += value;
        break;
      case Role::ListEntry:
        store().list_entries.push_back(project_->texts.add(value));
        break;
      case Role::DisplayName:
        project_->settings.display_names.try_emplace(frames_.back().key, project_->texts.add(value));
        break;
      case Role::StreamAttribute:
        project_->settings.stream_attributes.insert(project_->texts.add(value));
        break;
      case Role::SizerField: {
        SizerTemplate& t = project_->settings.sizer_templates.back();
        const std::string_view field = frames_.back().key;
        const std::string_view text = project_->texts.add(value);
        if (field == "code")
          t.code = text;
        else if (field == "category")
          t.category = without_end_blanks(text);
        else
          t.type = without_end_blanks(text);
        break;
      }
      case Role::RegistryText:
        registry_field() = value;
        break;
      case Role::Ignored:
        break;
      default:
        return wrong_shape("a string");
    }
    return value_done();
  }

  bool binary(binary_t&) override { return wrong_shape("binary data"); }

  bool start_object(std::size_t) override {
    const Role role = expected();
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
        object().first_attribute = static_cast<std::uint32_t>(store().attributes.size());
        break;
      case Role::SizerTemplate:
        project_->settings.sizer_templates.emplace_back();
        break;
      default:
        return wrong_shape("an object");
    }
    frames_.push_back(Frame{role, Role::Ignored, {}, 0, 0, false});
    return true;
  }

  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    switch (frame.role) {
      case Role::Stores: return store_key(name);
      case Role::Store: return object_key(name);
      case Role::Attributes:
        frame.key = attribute_name(name);
        frame.child = Role::Value;
        return true;
      case Role::DisplayNames: {
        frame.key = project_->texts.add(name);
        frame.child = Role::DisplayName;
        std::string_view earlier;
        return !project_->settings.display_names.find(frame.key, &earlier) || duplicate(earlier);
      }
      case Role::Ignored:
        frame.child = Role::Ignored;
        return true;
      default:
        return fixed_key(frame, name);
    }
  }

  bool end_object() override {
    if (frames_.back().role == Role::Attributes && !finish_attributes()) return false;
    frames_.pop_back();
    return value_done();
  }

  bool start_array(std::size_t) override {
    const Role role = expected();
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
      case Role::SizerTemplates:
      case Role::Ignored:
        break;
      default:
        return wrong_shape("an array");
    }
    frames_.push_back(Frame{role, element_role(role), {}, 0, 0, true});
    return true;
  }

  bool end_array() override {
    const Role role = frames_.back().role;
    frames_.pop_back();
    if (role == Role::Value) {
      add_attribute(project_->texts.add(joined_));
    } else if (role == Role::List) {
      StoredObject& o = object();
      o.entry_count = static_cast<std::uint32_t>(store().list_entries.size() - o.first_entry);
    }
    return value_done();
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& problem) override {
    // position counts the characters read, the one that did not fit included.
    const size_t bad = std::min<size_t>(position > 0 ? position - 1 : 0, chars_.read());
    const auto [line, column] = chars_.line_and_column(bad);
    error_ = std::string(source_) + ":" + std::to_string(line) + ":" + std::to_string(column) +
             ": " + parse_problem(problem.what());
    return false;
  }

private:
  struct Frame {
    Role role;
    Role child;             // the role of the next value in it
    std::string_view key;   // an object's last key
    size_t index;           // an array's next position
    unsigned seen;          // the fixed keys given so far, one bit each
    bool array;
  };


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

  bool number(const std::string& text) {
    const Role role = expected();
    if (role == Role::Value) {
      add_attribute(project_->texts.add(text));
      return value_done();
    }
    return role == Role::Ignored ? value_done() : wrong_shape("a number");
  }

  // Whether the integer 0 just read was written "-0". The parser has read
  // one character past a number unless the number ends the text.
  bool negative_zero() const {
    const std::size_t read = chars_.read();
    // How far back the zero stands: the last character when the number ends
    // the text, otherwise the one before the character that ended it.
    const std::size_t zero = chars_.ended() && read >= 1 && chars_.back(1) == '0' ? 1 : 2;
    return read > zero && chars_.back(zero) == '0' && chars_.back(zero + 1) == '-';
  }

  // The lasting copy of an attribute name. The objects of a project share
  // most of their attribute names, so each name is kept once; a project of
  // ever new names stops being looked up after kMostNames of them.
  std::string_view attribute_name(std::string_view name) {
    static constexpr std::size_t kMostNames = std::size_t{1} << 16;
    if (const auto known = attributeNames_.find(name); known != attributeNames_.end())
      return *known;
    const std::string_view kept = project_->texts.add(name);
    if (attributeNames_.size() < kMostNames) attributeNames_.insert(kept);
    return kept;
  }

  void add_attribute(std::string_view value) {
    store().attributes.push_back(StoredAttribute{frames_.back().key, value});
  }

  bool store_key(const std::string& name) {
    Frame& frame = frames_.back();
    frame.key = project_->texts.add(name);
    frame.child = Role::Store;
    auto [at, added] = project_->store_index.try_emplace(
        frame.key, static_cast<std::uint32_t>(project_->stores.size()));
    if (!added) return duplicate(project_->stores[*at].name);
    project_->stores.emplace_back();
    store().name = frame.key;
    return true;
  }

  bool object_key(const std::string& name) {
    Frame& frame = frames_.back();
    frame.key = project_->texts.add(name);
    frame.child = Role::Object;
    Store& s = store();
    auto [at, added] =
        s.object_index.try_emplace(frame.key, static_cast<std::uint32_t>(s.objects.size()));
    if (!added) return duplicate(s.objects[*at].name);
    StoredObject o;
    o.name = frame.key;
    o.first_attribute = static_cast<std::uint32_t>(s.attributes.size());
    o.first_entry = static_cast<std::uint32_t>(s.list_entries.size());
    s.objects.push_back(o);
    return true;
  }

  bool fixed_key(Frame& frame, const std::string& name) {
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
    frame.key = name;  // for the message only
    std::string message = path() + ": unknown key; expected ";
    for (const FixedKey* k = keys.begin; k != keys.end; ++k) {
      if (k != keys.begin) message += k + 1 == keys.end ? " or " : ", ";
      message += '"';
      message += k->name;
      message += '"';
    }
    return fail(message);
  }

  // The object's attributes are all read: work out their order by name, in
  // which names that differ only in letter case sit side by side.
  bool finish_attributes() {
    Store& s = store();
    StoredObject& o = object();
    o.attribute_count = static_cast<std::uint32_t>(s.attributes.size() - o.first_attribute);
    s.sorted_attributes.resize(s.attributes.size());
    auto first = s.sorted_attributes.begin() + o.first_attribute;
    std::iota(first, s.sorted_attributes.end(), o.first_attribute);
    std::sort(first, s.sorted_attributes.end(), [&s](std::uint32_t a, std::uint32_t b) {
      return attribute_name_before(s.attributes[a].name, s.attributes[b].name);
    });
    if (o.attribute_count < 2) return true;
    for (auto it = first; it + 1 < s.sorted_attributes.end(); ++it) {
      const StoredAttribute& a = s.attributes[*it];
      const StoredAttribute& b = s.attributes[*(it + 1)];
      if (!fold_equal(a.name, b.name)) continue;
      const bool a_first = *it < *(it + 1);
      frames_.back().key = a_first ? b.name : a.name;
      return duplicate(a_first ? a.name : b.name);
    }
    return true;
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
        append_path_segment(p, std::to_string(f.index));
      else
        append_path_segment(p, f.key);
    }
    return p;
  }

  bool fail(const std::string& message) {
    error_ = std::string(source_) + ": " + message;
    return false;
  }

  ProjectChars& chars_;
  std::string_view source_;
  std::unique_ptr<Project> project_;
  std::vector<Frame> frames_;
  std::string joined_;  // the lines of an array value read so far
  std::unordered_set<std::string_view> attributeNames_;  // views of project_->texts
  std::string error_;
};

}  // namespace

std::unique_ptr<Project> read_project(std::string_view json, std::string_view source,
                                      std::string& error) {
  ProjectChars chars(json);
  return ProjectReader(chars, source).read(error);
}

std::unique_ptr<Project> read_project(std::FILE* file, std::string_view source,
                                      std::string& error) {
  ProjectChars chars(file);
  return ProjectReader(chars, source).read(error);
}

}  // namespace host
