// Comparing names with ASCII letter case ignored: every name lookup and list
// comparison of the host layer goes through these, so that "P-101" and
// "p-101" are one name everywhere. Bytes other than A-Z are compared as they
// stand.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace host {

inline unsigned char fold_char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
// The other way, for the few texts written in capitals: a-z to A-Z.
inline unsigned char upper_char(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
inline void fold_lower(std::string& text) {
  for (char& c : text) c = static_cast<char>(fold_char(static_cast<unsigned char>(c)));
}
inline void fold_upper(std::string& text) {
  for (char& c : text) c = static_cast<char>(upper_char(static_cast<unsigned char>(c)));
}

// Eight bytes at a time: the bytes A-Z of a word folded to lower case.
inline std::uint64_t fold_word(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  const std::uint64_t low7 = word & (0x7f * kOnes);
  // The high bit of each byte: at least 'A', above 'Z', and below 0x80. No
  // byte's sum carries into the next.
  const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;
  const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t upper = atLeastA & ~aboveZ & ~word & (0x80 * kOnes);
  return word | (upper >> 2);  // 0x80 >> 2 is the case bit 0x20
}

// The bytes of text from at, at most eight, as one word (missing bytes 0),
// in little-endian order: the byte at at is the word's lowest.
inline std::uint64_t word_at(std::string_view text, size_t at) {
  std::uint64_t word = 0;
  const size_t left = text.size() - at;
  if constexpr (std::endian::native == std::endian::little) {
    if (left >= 8) {
      std::memcpy(&word, text.data() + at, 8);  // one load
      return word;
    }
    if (text.size() >= 8) {
      // The eight bytes that end the text, shifted down to the ones wanted.
      std::memcpy(&word, text.data() + text.size() - 8, 8);
      return left ? word >> (8 * (8 - left)) : 0;
    }
    const char* bytes = text.data() + at;
    if (left >= 4) {
      // Two loads of four that overlap in the middle.
      std::uint32_t low = 0, high = 0;
      std::memcpy(&low, bytes, 4);
      std::memcpy(&high, bytes + left - 4, 4);
      return low | (std::uint64_t{high} << (8 * (left - 4)));
    }
    if (left == 0) return 0;
    const auto byte = [bytes](size_t i) {
      return std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    };
    return byte(0) | byte(left / 2) | byte(left - 1);
  }
  for (size_t i = 0; i < left; ++i)
    word |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
  return word;
}

inline bool fold_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i += 8) {
    const std::uint64_t wa = word_at(a, i), wb = word_at(b, i);
    if (wa != wb && fold_word(wa) != fold_word(wb)) return false;
  }
  return true;
}

// Where word first stands in text at or after from, letter case ignored;
// npos when it stands nowhere there.
inline size_t fold_find(std::string_view text, std::string_view word, size_t from = 0) {
  for (size_t at = from; at <= text.size() && word.size() <= text.size() - at; ++at)
    if (fold_equal(text.substr(at, word.size()), word)) return at;
  return std::string_view::npos;
}

// <0, 0 or >0: byte order with ASCII letters folded to lower case.
inline int fold_compare(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;  // equal bytes fold alike
  for (; i < n; ++i) {
    const int ca = fold_char(static_cast<unsigned char>(a[i]));
    const int cb = fold_char(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Hash and equality for unordered containers keyed by names; both take any
// text (is_transparent), so a lookup needs no folded copy of the name.
struct FoldHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ text.size();
    for (size_t i = 0; i < text.size(); i += 8) {
      h = (h ^ fold_word(word_at(text, i))) * 0xff51afd7ed558ccdull;
      h ^= h >> 32;
    }
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

struct FoldEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return fold_equal(a, b); }
};

}  // namespace host
