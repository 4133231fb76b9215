#include "print/report_parts.h"

#include <algorithm>
#include <cctype>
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

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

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
  PartWriter(fs::path folder, std::size_t sectionsPerPart)
      : folder_(std::move(folder)), perPart_(sectionsPerPart) {
    open_next();
  }

  void write(std::string_view bytes) {
    if (!headDone_) head_ += bytes;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
  }
  void end_of_head() { headDone_ = true; }
  bool head_done() const { return headDone_; }

  // A section or a heading copy begins here: the place to cut when the part
  // is full. A copy is cut before only when it follows another: one that
  // follows a section's start belongs to that section's ending part (before
  // the streams, the heading comes at the end of the last item), where it
  // is hidden as it is in the whole; a part begun with it would open that
  // section again, empty, on a page of its own.
  void unit(bool copy) {
    const bool cut = sections_ >= perPart_ && (!copy || lastWasCopy_);
    lastWasCopy_ = copy;
    if (cut) {
      open_next();
      out_ << head_;
      for (const std::string& tag : open_) out_ << tag;
      sections_ = 0;
    }
    ++sections_;
  }
  void opened(std::string tag) { open_.push_back(std::move(tag)); }
  void closed() {
    if (!open_.empty()) open_.pop_back();
  }

  std::vector<fs::path> finish() {
    out_.close();
    if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
    if (files_.size() > 1) return files_;
    std::error_code error;
    fs::remove(files_.front(), error);
    return {};
  }

private:
  void open_next() {
    if (out_.is_open()) {
      out_.close();
      if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
    }
    files_.push_back(folder_ / ("part-" + std::to_string(files_.size() + 1) + ".html"));
    out_.open(files_.back(), std::ios::binary | std::ios::trunc);
    if (!out_) throw Failure(kFailed, "a part of the report cannot be written");
  }

  fs::path folder_;
  std::size_t perPart_;
  std::vector<fs::path> files_;
  std::ofstream out_;
  std::string head_;  // the report up to the end of its body's start tag
  bool headDone_ = false;
  std::vector<std::string> open_;  // the start tags of the sections open here
  std::size_t sections_ = 0;       // in the part being written
  bool lastWasCopy_ = false;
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
  return next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next));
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

// The start tag at the source, up to its ">", copied; the tag's text when it
// is short enough to open again.
std::string copy_start_tag(Source& source, PartWriter& parts) {
  source.ensure(kLongestReopened);
  const std::string_view rest = source.rest();
  const std::size_t end = rest.find('>');
  if (end == std::string_view::npos || end >= kLongestReopened) {
    copy_through(source, parts, ">");
    return {};
  }
  std::string tag(rest.substr(0, end + 1));
  parts.write(tag);
  source.take(end + 1);
  return tag;
}

}  // namespace

std::vector<fs::path> write_report_parts(const fs::path& report, const fs::path& folder,
                                         std::size_t sectionsPerPart) {
  Source source(report);
  PartWriter parts(folder, std::max<std::size_t>(sectionsPerPart, 1));
  while (source.ensure(1)) {
    const std::string_view rest = source.rest();
    const std::size_t lt = rest.find('<');
    if (lt != 0) {
      const std::size_t plain = lt == std::string_view::npos ? rest.size() : lt;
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
      if (body) parts.end_of_head();
    } else if (at_tag(source, "<section")) {
      parts.unit(false);
      parts.opened(copy_start_tag(source, parts));
    } else if (at_tag(source, "</section")) {
      parts.closed();
      copy_start_tag(source, parts);
    } else if (at_tag(source, "<!doctype")) {
      parts.unit(true);
      copy_start_tag(source, parts);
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
