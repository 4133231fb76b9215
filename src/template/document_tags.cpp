#include "template/document_tags.h"

#include <cstring>

#include "base/ascii_fold.h"

namespace repgen {

namespace {

constexpr std::string_view kInertOpen = "&lt;";

// Whether the "<" at at opens a document tag. A tag's name ends at a blank
// (a carriage return counts: browsers read it as a line feed), "/" or ">".
bool opens_document_tag(std::string_view text, std::size_t at) {
  const std::string_view name = text.substr(at + 1, 4);
  if (name.size() < 4) return false;
  if (!host::fold_equal(name, "meta") && !host::fold_equal(name, "base")) return false;
  if (at + 5 == text.size()) return true;
  const char after = text[at + 5];
  return after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '\f' ||
         after == '/' || after == '>';
}

// The position of the next document tag at or after from, or npos.
std::size_t next_document_tag(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find('<', from); at != std::string_view::npos;
       at = text.find('<', at + 1))
    if (opens_document_tag(text, at)) return at;
  return std::string_view::npos;
}

}  // namespace

bool has_document_tag(std::string_view text) {
  return next_document_tag(text, 0) != std::string_view::npos;
}

std::size_t inert_size(std::string_view text) {
  std::size_t size = text.size();
  for (std::size_t at = next_document_tag(text, 0); at != std::string_view::npos;
       at = next_document_tag(text, at + 1))
    size += kInertOpen.size() - 1;
  return size;
}

char* copy_inert(char* to, std::string_view text) {
  // Pieces of a text may be empty, and an empty text's data may be null.
  const auto copy = [&to](std::string_view piece) {
    if (!piece.empty()) std::memcpy(to, piece.data(), piece.size());
    to += piece.size();
  };
  std::size_t from = 0;
  for (std::size_t at = next_document_tag(text, 0); at != std::string_view::npos;
       at = next_document_tag(text, at + 1)) {
    copy(text.substr(from, at - from));
    copy(kInertOpen);
    from = at + 1;
  }
  copy(text.substr(from));
  return to;
}

void append_inert(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + inert_size(text));
  copy_inert(out.data() + start, text);
}

}  // namespace repgen
