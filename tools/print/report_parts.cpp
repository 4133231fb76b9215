#include "print/report_parts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "base/native_path.h"
#include "files/failure.h"

namespace repgen::print {

using files::Failure;
using files::kFailed;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlock = 1 << 20;
// A start tag longer than this is copied, but not opened again in the next
// part.
constexpr std::size_t kLongestReopened = 4096;
// A front line is looked into this far for a link: a contents line is a
// template line with a name and a link in it.
constexpr std::size_t kLongestLine = 1 << 16;

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return lower(a) == lower(b); });
}

// Where the tag at the start of text ends (the index of its ">"), a ">" in
// a quoted attribute value being part of the value; npos when text holds no
// end.
std::size_t tag_end(std::string_view text) {
  for (std::size_t at = 1; at < text.size(); ++at) {
    if (text[at] == '>') return at;
    if (text[at] != '=') continue;
    std::size_t value = at + 1;
    while (value < text.size() && is_space(text[value])) ++value;
    if (value < text.size() && (text[value] == '"' || text[value] == '\'')) {
      const std::size_t close = text.find(text[value], value + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      at = close;
    } else {
      at = value - 1;
    }
  }
  return std::string_view::npos;
}

// An attribute of a start tag: its name in lower case, its value, and where
// in the tag it stands.
struct Attribute {
  std::string name;
  std::string_view value;
  std::size_t begin;
  std::size_t end;
};

// A whole start tag, "<" to ">": its name in lower case and its attributes,
// in order.
struct StartTag {
  std::string name;
  std::vector<Attribute> attributes;

  // The first of the name, as it counts.
  const Attribute* find(std::string_view attribute) const {
    for (const Attribute& found : attributes)
      if (found.name == attribute) return &found;
    return nullptr;
  }
};

StartTag parse_start_tag(std::string_view tag) {
  StartTag parsed;
  const auto ends_name = [&](std::size_t at) {
    return at >= tag.size() || is_space(tag[at]) || tag[at] == '>' || tag[at] == '/';
  };
  std::size_t at = 1;
  for (; !ends_name(at); ++at) parsed.name += lower(tag[at]);
  while (true) {
    while (at < tag.size() && (is_space(tag[at]) || tag[at] == '/')) ++at;
    if (at >= tag.size() || tag[at] == '>') return parsed;
    const std::size_t begin = at;
    std::string name;
    for (; !ends_name(at) && (tag[at] != '=' || name.empty()); ++at) name += lower(tag[at]);
    std::size_t look = at;
    while (look < tag.size() && is_space(tag[look])) ++look;
    std::string_view value;
    if (look < tag.size() && tag[look] == '=') {
      at = look + 1;
      while (at < tag.size() && is_space(tag[at])) ++at;
      if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
        const std::size_t close = std::min(tag.find(tag[at], at + 1), tag.size());
        value = tag.substr(at + 1, close - at - 1);
        at = close + 1;
      } else {
        const std::size_t start = at;
        while (at < tag.size() && !is_space(tag[at]) && tag[at] != '>') ++at;
        value = tag.substr(start, at - start);
      }
    }
    parsed.attributes.push_back({std::move(name), value, begin, std::min(at, tag.size())});
  }
}

// Whether a start tag is a link to a place in the page (<a href="#...">).
bool is_place_link(const StartTag& tag) {
  const Attribute* href = tag.name == "a" ? tag.find("href") : nullptr;
  return href && !href->value.empty() && href->value.front() == '#';
}

// Whether the line of text that ends at lineEnd holds a link to a place in
// the page (the tag perhaps running on beyond the line).
bool holds_place_link(std::string_view text, std::size_t lineEnd) {
  for (std::size_t at = text.find('<'); at < lineEnd; at = text.find('<', at + 1)) {
    if (!starts_with_ignoring_case(text.substr(at), "<a") || at + 2 >= text.size() || !is_space(text[at + 2]))
      continue;
    const std::size_t end = tag_end(text.substr(at));
    if (end == std::string_view::npos) return false;
    if (is_place_link(parse_start_tag(text.substr(at, end + 1)))) return true;
  }
  return false;
}

bool one_of(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The elements open in the report's front, to open again where it is cut.
class OpenElements {
public:
  // An element's start tag, whole (or empty, when too long to read
  // whole), after `lines` contents lines.
  void start(const std::string& name, std::string_view tag, std::size_t lines) {
    ends_at(name);
    if (one_of(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                      "source", "track", "wbr"}))
      return;
    Element element{name, {}, lines, 1};
    const StartTag parsed = parse_start_tag(tag);
    const bool list = name == "ol";
    // A reversed list counts down from its length, which the cut does not
    // know yet.
    if (!tag.empty() && tag.size() <= kLongestReopened && !(list && parsed.find("reversed")) &&
        one_of(name, {"div", "nav", "main", "article", "aside", "header", "footer", "ol", "ul"}))
      element.tag = tag;
    // An ordered list is opened again with a start of its own in place of
    // the one it has.
    const Attribute* start = list ? parsed.find("start") : nullptr;
    if (start && !element.tag.empty()) {
      // Read as the browser reads it: the number at its start, after blanks
      // and a plus sign.
      std::string_view value = start->value;
      while (!value.empty() && is_space(value.front())) value.remove_prefix(1);
      if (!value.empty() && value.front() == '+') value.remove_prefix(1);
      long long number = 0;
      if (std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc()) element.first = number;
      std::size_t begin = start->begin;
      while (begin > 0 && is_space(tag[begin - 1])) --begin;
      element.tag = std::string(tag.substr(0, begin)) + std::string(tag.substr(start->end));
    }
    open_.push_back(std::move(element));
  }
  // An entry or a paragraph left open ends where the next begins.
  void ends_at(std::string_view name) {
    if ((name == "li" || name == "p") && !open_.empty() && open_.back().name == name) open_.pop_back();
  }
  // An end tag closes the innermost element of its name, and those open
  // within it; one that closes nothing open is passed over.
  void end(std::string_view name) {
    for (std::size_t i = open_.size(); i-- > 0;)
      if (open_[i].name == name) {
        open_.resize(i);
        return;
      }
  }
  bool reopenable() const {
    return std::all_of(open_.begin(), open_.end(), [](const Element& e) { return !e.tag.empty(); });
  }
  // The start tags to open again after `lines` contents lines, and the
  // contents lines within each.
  std::string tags(std::size_t lines) const {
    std::string text;
    for (const Element& element : open_) {
      if (element.name != "ol") {
        text += element.tag;
        continue;
      }
      text += "<ol start=\"" + std::to_string(element.first + static_cast<long long>(lines - element.lines)) +
              "\"" + element.tag.substr(3);
    }
    return text;
  }
  std::vector<std::size_t> lines_within(std::size_t lines) const {
    std::vector<std::size_t> within{lines};
    for (const Element& element : open_) within.push_back(lines - element.lines);
    return within;
  }

private:
  struct Element {
    std::string name;
    std::string tag;      // to open it again; empty when it cannot be
    std::size_t lines;    // the contents lines before it
    long long first;      // an ordered list's first number
  };
  std::vector<Element> open_;
};

// The report, a block at a time: what is read and not yet taken.
class Source {
public:
  explicit Source(const fs::path& report) : in_(report, std::ios::binary) {
    if (!in_) throw Failure(kFailed, "the report cannot be read");
  }
  // Whether at least count bytes are at hand (fewer only at the end).
  bool ensure(std::size_t count) {
    while (buffer_.size() - at_ < count && !ended_) {
      buffer_.erase(0, at_);
      at_ = 0;
      const std::size_t had = buffer_.size();
      buffer_.resize(had + kBlock);
      in_.read(buffer_.data() + had, static_cast<std::streamsize>(kBlock));
      buffer_.resize(had + static_cast<std::size_t>(in_.gcount()));
      if (in_.bad()) throw Failure(kFailed, "the report cannot be read");
      if (in_.eof()) ended_ = true;
    }
    return buffer_.size() - at_ >= count;
  }
  std::string_view rest() const { return std::string_view(buffer_).substr(at_); }
  void take(std::size_t count) { at_ += count; }

private:
  std::ifstream in_;
  std::string buffer_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

class PartWriter {
public:
  PartWriter(fs::path folder, PartLimits limits) : folder_(std::move(folder)), limits_(limits) {
    limits_.sections = std::max<std::size_t>(limits_.sections, 1);
    limits_.contentsLines = std::max<std::size_t>(limits_.contentsLines, 1);
    open_next();
  }

  void write(std::string_view bytes) {
    if (!headDone_) head_ += bytes;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
  }
  void end_of_head() { headDone_ = true; }
  bool head_done() const { return headDone_; }
  // In the front: after the body's start tag, before the first section or
  // heading copy.
  bool in_front() const { return headDone_ && !unitSeen_; }
  std::size_t contents_lines() const { return lines_; }

  // A section or a heading copy begins here: the place to cut when the part
  // is full. A copy is cut before only when it follows another: one that
  // follows a section's start belongs to that section's ending part (before
  // the streams, the heading comes at the end of the last item), where it
  // is hidden as it is in the whole; a part begun with it would open that
  // section again, empty, on a page of its own.
  void unit(bool copy) {
    unitSeen_ = true;
    const bool cut = sections_ >= limits_.sections && (!copy || lastWasCopy_);
    lastWasCopy_ = copy;
    if (cut) {
      open_next();
      out_ << head_;
      for (const std::string& tag : open_) out_ << tag;
    }
    ++sections_;
  }
  void opened(std::string tag) { open_.push_back(std::move(tag)); }
  void closed() {
    if (!open_.empty()) open_.pop_back();
  }

  // A contents line begins here, within the front's open elements: the
  // place to cut when the part holds enough of them.
  void contents_line(const OpenElements& front) {
    if (partLines_ >= limits_.contentsLines && front.reopenable()) {
      open_next();
      out_ << head_ << front.tags(lines_);
      parts_.back().contentsBefore = front.lines_within(lines_);
    }
    ++partLines_;
    uncounted_ = true;
  }
  // A link to a place in the page: the line's entry, counted within the
  // elements open at its link (a list may open on the line of its first).
  void place_link() {
    if (uncounted_) ++lines_;
    uncounted_ = false;
  }

  std::vector<ReportPart> finish() {
    out_.close();
    if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
    if (parts_.size() > 1) return parts_;
    std::error_code error;
    fs::remove(parts_.front().file, error);
    return {};
  }

private:
  void open_next() {
    if (out_.is_open()) {
      out_.close();
      if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
    }
    parts_.push_back({folder_ / ("part-" + std::to_string(parts_.size() + 1) + ".html"), {}});
    out_.open(parts_.back().file, std::ios::binary | std::ios::trunc);
    if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
    sections_ = 0;
    partLines_ = 0;
  }

  fs::path folder_;
  PartLimits limits_;
  std::vector<ReportPart> parts_;
  std::ofstream out_;
  std::string head_;  // the report up to the end of its body's start tag
  bool headDone_ = false;
  bool unitSeen_ = false;
  std::vector<std::string> open_;  // the start tags of the sections open here
  std::size_t sections_ = 0;       // in the part being written
  bool lastWasCopy_ = false;
  std::size_t lines_ = 0;          // contents lines so far
  std::size_t partLines_ = 0;      // in the part being written
  bool uncounted_ = false;         // a contents line whose link is still to come
};

// Whether the source, at a "<", holds the tag name (followed by a space or
// the tag's end).
bool at_tag(Source& source, std::string_view name) {
  source.ensure(name.size() + 1);
  const std::string_view rest = source.rest();
  if (!starts_with_ignoring_case(rest, name)) return false;
  if (rest.size() == name.size() || !std::isalpha(static_cast<unsigned char>(name.back())))
    return true;
  const char next = rest[name.size()];
  return next == '>' || next == '/' || is_space(next);
}

// Copies from the source up to and with the end (found ignoring case), or
// to the report's end.
void copy_through(Source& source, PartWriter& parts, std::string_view end) {
  while (true) {
    source.ensure(kBlock);
    const std::string_view rest = source.rest();
    if (rest.empty()) return;
    for (std::size_t at = rest.find(end.front()); at != std::string_view::npos;
         at = rest.find(end.front(), at + 1)) {
      if (rest.size() - at < end.size()) break;
      if (starts_with_ignoring_case(rest.substr(at), end)) {
        parts.write(rest.substr(0, at + end.size()));
        source.take(at + end.size());
        return;
      }
    }
    // Keep what could be the start of the end for the next block.
    const std::size_t keep = std::min(rest.size(), end.size() - 1);
    if (rest.size() == keep) {
      parts.write(rest);
      source.take(rest.size());
      return;
    }
    parts.write(rest.substr(0, rest.size() - keep));
    source.take(rest.size() - keep);
  }
}

// The tag at the source, up to its ">" (or the report's end), copied and
// returned; empty when it is longer than a block, whose end is then taken
// to be its first ">".
std::string copy_tag(Source& source, PartWriter& parts) {
  source.ensure(kBlock);
  const std::string_view rest = source.rest();
  const std::size_t end = tag_end(rest);
  if (end == std::string_view::npos && rest.size() >= kBlock) {
    copy_through(source, parts, ">");
    return {};
  }
  std::string tag(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
  parts.write(tag);
  source.take(tag.size());
  return tag;
}

// The start tag at the source, copied; the tag's text when it is short
// enough to open again.
std::string copy_start_tag(Source& source, PartWriter& parts) {
  std::string tag = copy_tag(source, parts);
  return tag.size() <= kLongestReopened ? tag : std::string();
}

// A tag of the front, copied, and the front's open elements brought up to
// date.
void copy_front_tag(Source& source, PartWriter& parts, OpenElements& front) {
  const std::string_view rest = source.rest();
  const bool endTag = rest[1] == '/';
  std::string name;
  for (std::size_t at = endTag ? 2 : 1; at < rest.size() && !is_space(rest[at]) && rest[at] != '>' && rest[at] != '/';
       ++at)
    name += lower(rest[at]);
  const std::string tag = copy_tag(source, parts);
  if (endTag) {
    front.end(name);
    return;
  }
  front.start(name, tag, parts.contents_lines());
  if (name == "a" && is_place_link(parse_start_tag(tag))) parts.place_link();
}

// A line of the front begins at the source: a contents line when it holds
// a link to a place in the page.
void front_line(Source& source, PartWriter& parts, OpenElements& front) {
  source.ensure(kLongestLine);
  const std::string_view text = source.rest().substr(0, kLongestLine);
  if (!holds_place_link(text, std::min(text.find('\n'), text.size()))) return;
  std::string name;
  for (std::size_t at = 1; !text.empty() && text[0] == '<' && at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])); ++at)
    name += lower(text[at]);
  front.ends_at(name);
  parts.contents_line(front);
}

}  // namespace

std::vector<ReportPart> write_report_parts(const fs::path& report, const fs::path& folder, PartLimits limits) {
  Source source(report);
  PartWriter parts(folder, limits);
  OpenElements front;
  while (source.ensure(1)) {
    const std::string_view rest = source.rest();
    const std::size_t lt = rest.find('<');
    if (lt != 0) {
      const std::size_t plain = lt == std::string_view::npos ? rest.size() : lt;
      // The front goes a line at a time.
      const std::size_t feed = parts.in_front() ? rest.substr(0, plain).find('\n') : std::string_view::npos;
      if (feed != std::string_view::npos) {
        parts.write(rest.substr(0, feed + 1));
        source.take(feed + 1);
        front_line(source, parts, front);
        continue;
      }
      parts.write(rest.substr(0, plain));
      source.take(plain);
      continue;
    }
    // Comments, scripts and styles are copied whole: a tag within them is
    // text.
    if (at_tag(source, "<!--")) {
      copy_through(source, parts, "-->");
    } else if (at_tag(source, "<script")) {
      copy_through(source, parts, "</script");
    } else if (at_tag(source, "<style")) {
      copy_through(source, parts, "</style");
    } else if (!parts.head_done()) {
      const bool body = at_tag(source, "<body");
      copy_start_tag(source, parts);
      if (body) {
        parts.end_of_head();
        front_line(source, parts, front);
      }
    } else if (at_tag(source, "<section")) {
      parts.unit(false);
      parts.opened(copy_start_tag(source, parts));
    } else if (at_tag(source, "</section")) {
      parts.closed();
      copy_start_tag(source, parts);
    } else if (at_tag(source, "<!doctype")) {
      parts.unit(true);
      copy_start_tag(source, parts);
    } else if (parts.in_front() && source.ensure(3) &&
               (std::isalpha(static_cast<unsigned char>(source.rest()[1])) ||
                (source.rest()[1] == '/' && std::isalpha(static_cast<unsigned char>(source.rest()[2]))))) {
      copy_front_tag(source, parts, front);
    } else {
      parts.write("<");
      source.take(1);
    }
  }
  return parts.finish();
}
void add_element_ids(const fs::path& html, std::unordered_set<std::string>& ids) {
  std::ifstream in(html, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Failure(kFailed, "a part of the report cannot be read");
  for (std::size_t at = text.find("id="); at != std::string::npos; at = text.find("id=", at + 3)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(text[at - 1])) || at + 3 >= text.size())
      continue;
    const char quote = text[at + 3];
    if (quote != '"' && quote != '\'') continue;
    const std::size_t end = text.find(quote, at + 4);
    if (end == std::string::npos) break;
    ids.insert(text.substr(at + 4, end - at - 4));
  }
}

}  // namespace repgen::print
