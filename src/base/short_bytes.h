// Short texts, which most names and values are, searched for a byte and
// copied without a call: up to sixteen bytes are tested, and up to
// sixty-four copied, as two machine words that may overlap; longer texts go
// to memchr and memcpy.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace host {

namespace short_bytes_detail {

// Nonzero when some byte of word is zero: a byte's borrow reaches its high
// bit only when the byte is zero, or when a lower byte borrowed because it
// was zero.
template <class Word>
constexpr Word zero_byte_bits(Word word) {
  constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xff;
  constexpr Word kHighBits = kOnes * 0x80;
  return (word - kOnes) & ~word & kHighBits;
}

template <class Word>
Word word_at(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether either of the two words, which cover the n bytes at bytes
// (sizeof(Word) <= n <= 2 * sizeof(Word)), holds byte c.
template <class Word>
bool two_words_hold(const char* bytes, std::size_t n, unsigned char c) {
  constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xff;
  const Word pattern = kOnes * c;
  return (zero_byte_bits<Word>(word_at<Word>(bytes) ^ pattern) |
          zero_byte_bits<Word>(word_at<Word>(bytes + n - sizeof(Word)) ^ pattern)) != 0;
}

// The position of the first byte c among the n bytes at bytes
// (sizeof(Word) <= n <= 2 * sizeof(Word)), or n when there is none. The
// lowest bit that zero_byte_bits sets is always that of a zero byte: a
// borrow runs only upwards from one.
template <class Word>
std::size_t two_words_find(const char* bytes, std::size_t n, unsigned char c) {
  constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xff;
  const Word pattern = kOnes * c;
  if (const Word head = zero_byte_bits<Word>(word_at<Word>(bytes) ^ pattern))
    return static_cast<std::size_t>(std::countr_zero(head)) / 8;
  const std::size_t tailAt = n - sizeof(Word);
  if (const Word tail = zero_byte_bits<Word>(word_at<Word>(bytes + tailAt) ^ pattern))
    return tailAt + static_cast<std::size_t>(std::countr_zero(tail)) / 8;
  return n;
}

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two words that
// may overlap.
template <class Word>
void copy_two_words(char* to, const char* from, std::size_t n) {
  const Word head = word_at<Word>(from);
  const Word tail = word_at<Word>(from + n - sizeof(Word));
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

struct Bytes16 {
  char bytes[16];
};
struct Bytes32 {
  char bytes[32];
};

}  // namespace short_bytes_detail

// Whether text holds byte c.
inline bool holds_byte(std::string_view text, char c) {
  namespace d = short_bytes_detail;
  const std::size_t n = text.size();
  const char* bytes = text.data();
  const auto u = static_cast<unsigned char>(c);
  if (n > 16) return std::memchr(bytes, u, n) != nullptr;
  if (n >= 8) return d::two_words_hold<std::uint64_t>(bytes, n, u);
  if (n >= 4) return d::two_words_hold<std::uint32_t>(bytes, n, u);
  // Zero to three bytes: the first, the middle and the last cover them.
  return n > 0 && (bytes[0] == c || bytes[n / 2] == c || bytes[n - 1] == c);
}

// The position of the first byte c in text at or after from, or npos.
inline std::size_t find_byte(std::string_view text, char c, std::size_t from = 0) {
  namespace d = short_bytes_detail;
  if (from >= text.size()) return std::string_view::npos;
  const std::size_t n = text.size() - from;
  const char* bytes = text.data() + from;
  const auto u = static_cast<unsigned char>(c);
  std::size_t at;
  if constexpr (std::endian::native != std::endian::little) {
    return text.find(c, from);
  } else if (n > 16) {
    return text.find(c, from);
  } else if (n >= 8) {
    at = d::two_words_find<std::uint64_t>(bytes, n, u);
  } else if (n >= 4) {
    at = d::two_words_find<std::uint32_t>(bytes, n, u);
  } else {
    at = 0;
    while (at < n && bytes[at] != c) ++at;
  }
  return at == n ? std::string_view::npos : from + at;
}

// Copies text to to, which does not overlap it.
inline void copy_bytes(char* to, std::string_view text) {
  namespace d = short_bytes_detail;
  const std::size_t n = text.size();
  const char* from = text.data();
  if (n > 64) {
    std::memcpy(to, from, n);
  } else if (n >= 32) {
    d::copy_two_words<d::Bytes32>(to, from, n);
  } else if (n >= 16) {
    d::copy_two_words<d::Bytes16>(to, from, n);
  } else if (n >= 8) {
    d::copy_two_words<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    d::copy_two_words<std::uint32_t>(to, from, n);
  } else if (n > 0) {
    const char first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = first;
    to[n / 2] = middle;
    to[n - 1] = last;
  }
}

}  // namespace host
