#include "template/document_tags.h"

#include <cstdint>
#include <cstring>

namespace repgen {

namespace {

constexpr std::string_view kInertOpen = "&lt;";

// The four bytes of a name, as one word to compare with.
std::uint32_t name_word(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether the "<" at at opens a document tag. A tag's name ends at a blank
// (a carriage return counts: browsers read it as a line feed), "/" or ">".
bool opens_document_tag(std::string_view text, std::size_t at) {
  if (text.size() - at < 5) return false;
  // The case bit set in each byte folds A-Z to a-z; of the other bytes, none
  // becomes a letter of "meta" or "base" that way.
  constexpr std::uint32_t kCaseBits = 0x20202020;
  const std::uint32_t name = name_word(text.data() + at + 1) | kCaseBits;
  if (name != name_word("meta") && name != name_word("base")) return false;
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
  // One pass: most texts hold no document tag and go in one piece.
  std::size_t from = 0;
  for (std::size_t at = next_document_tag(text, 0); at != std::string_view::npos;
       at = next_document_tag(text, at + 1)) {
    out.append(text.substr(from, at - from));
    out.append(kInertOpen);
    from = at + 1;
  }
  out.append(text.substr(from));
}

}  // namespace repgen
