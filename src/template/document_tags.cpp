#include "template/document_tags.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The position of the next document tag at or after from, or npos, found
// with one search for each "<". For short texts, most of a store's values.
std::size_t next_document_tag_searched(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find('<', from); at != std::string_view::npos;
       at = text.find('<', at + 1))
    if (opens_document_tag(text, at)) return at;
  return std::string_view::npos;
}

#if !defined(__SSE2__)
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The high bit of each byte of word that is zero, and of no other: the low
// seven bits plus 0x7f carry into the high bit unless they are all zero, and
// no byte's sum carries into the next.
std::uint64_t zero_bytes(std::uint64_t word) {
  const std::uint64_t low = (word & ~kHighBits) + ~kHighBits;
  return ~(low | word) & kHighBits;
}

std::uint64_t bytes_equal(std::uint64_t word, unsigned char c) { return zero_bytes(word ^ (kOnes * c)); }

#endif

// The same. Long texts (costs report files, some store texts) are HTML with
// a "<" every few bytes: many places are tried at a time (sixteen with the
// SSE2 instructions of every x86-64 processor, else eight in a word), and
// only a "<" followed by one of "mMbB" is looked at more closely.
std::size_t next_document_tag(std::string_view text, std::size_t from) {
  constexpr std::size_t kLong = 64;
#if defined(__SSE2__)
  {
    const char* data = text.data();
    const std::size_t size = text.size();
    if (from >= size || size - from < kLong) return next_document_tag_searched(text, from);
    const __m128i open = _mm_set1_epi8('<');
    const __m128i caseBits = _mm_set1_epi8(0x20);
    const __m128i m = _mm_set1_epi8('m');
    const __m128i b = _mm_set1_epi8('b');
    std::size_t at = from;
    // The sixteen places from place that hold a "<" followed by one of "mMbB".
    const auto candidates_at = [&](std::size_t place) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + place));
      const __m128i next = _mm_or_si128(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + place + 1)), caseBits);
      return _mm_and_si128(_mm_cmpeq_epi8(here, open),
                           _mm_or_si128(_mm_cmpeq_epi8(next, m), _mm_cmpeq_epi8(next, b)));
    };
    // The first of the places from place marked in candidates that opens a
    // document tag, or npos.
    const auto first_tag = [&](std::size_t place, unsigned candidates) {
      for (; candidates != 0; candidates &= candidates - 1) {
        const std::size_t tag = place + static_cast<std::size_t>(std::countr_zero(candidates));
        if (opens_document_tag(text, tag)) return tag;
      }
      return std::string_view::npos;
    };
    // Thirty-two places at a time, with one test for none among them: most
    // runs of a costs report file hold no "<m" or "<b".
    for (; at <= size - 33; at += 32) {
      const __m128i low = candidates_at(at);
      const __m128i high = candidates_at(at + 16);
      if (_mm_movemask_epi8(_mm_or_si128(low, high)) == 0) continue;
      const unsigned candidates = static_cast<unsigned>(_mm_movemask_epi8(low)) |
                                  (static_cast<unsigned>(_mm_movemask_epi8(high)) << 16);
      if (const std::size_t tag = first_tag(at, candidates); tag != std::string_view::npos)
        return tag;
    }
    // Sixteen places while the byte after the sixteenth is there too.
    for (; at <= size - 17; at += 16) {
      const unsigned candidates = static_cast<unsigned>(_mm_movemask_epi8(candidates_at(at)));
      if (const std::size_t tag = first_tag(at, candidates); tag != std::string_view::npos)
        return tag;
    }
    return next_document_tag_searched(text, at);
  }
#else
  if constexpr (std::endian::native == std::endian::little) {
    const char* data = text.data();
    const std::size_t size = text.size();
    if (from >= size || size - from < kLong) return next_document_tag_searched(text, from);
    std::size_t at = from;
    // Eight places while the byte after the eighth is there too.
    for (; at <= size - 9; at += 8) {
      std::uint64_t here, next;
      std::memcpy(&here, data + at, sizeof here);
      std::memcpy(&next, data + at + 1, sizeof next);
      const std::uint64_t folded = next | (kOnes * 0x20);
      std::uint64_t candidates =
          bytes_equal(here, '<') & (bytes_equal(folded, 'm') | bytes_equal(folded, 'b'));
      for (; candidates != 0; candidates &= candidates - 1) {
        const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(candidates)) / 8;
        if (opens_document_tag(text, place)) return place;
      }
    }
    return next_document_tag_searched(text, at);
  }
  return next_document_tag_searched(text, from);
#endif
}

}  // namespace

namespace {

// Whether text holds a "<". Values put into template lines are most often
// short and hold none: sixteen to sixty-four bytes are tested as up to four
// runs of sixteen that may overlap, instead of a call.
bool holds_open(std::string_view text) {
#if defined(__SSE2__)
  const std::size_t n = text.size();
  if (n >= 16 && n <= 64) {
    const char* data = text.data();
    const __m128i open = _mm_set1_epi8('<');
    const auto run = [&](std::size_t at) {
      return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)), open);
    };
    __m128i found = _mm_or_si128(run(0), run(n - 16));
    if (n > 32) found = _mm_or_si128(found, _mm_or_si128(run(16), run(n - 32)));
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  return text.find('<') != std::string_view::npos;
}

}  // namespace

bool has_document_tag(std::string_view text) {
  return holds_open(text) && next_document_tag(text, 0) != std::string_view::npos;
}

std::size_t tagged_inert_size(std::string_view text) {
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
