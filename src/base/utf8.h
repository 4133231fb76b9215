// UTF-8 as the readers of outside text check it: one character of one to
// four bytes, no overlong form, no surrogate, nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace repgen {

// What a lead byte says of its character: how many bytes follow it (0 for
// one that cannot lead a character of two or more bytes), and the range
// the byte after it must lie in; every later byte lies in 0x80-0xBF.
struct Utf8Lead {
  int more = 0;
  unsigned char low = 0x80, high = 0xBF;
};

constexpr Utf8Lead utf8_lead(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
  if (lead >= 0xE0 && lead <= 0xEF)
    return {2, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
            static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
  if (lead >= 0xF0 && lead <= 0xF4)
    return {3, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
            static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
  return {};
}

// The bytes of the valid character at the start of text (not empty): 1 for
// an ASCII byte, 0 when the bytes there are not a valid character.
constexpr std::size_t utf8_character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) < 0x80) return 1;
  const Utf8Lead lead = utf8_lead(byte(0));
  const std::size_t length = static_cast<std::size_t>(lead.more) + 1;
  if (lead.more == 0 || text.size() < length) return 0;
  if (byte(1) < lead.low || byte(1) > lead.high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// The characters of a valid UTF-8 text.
constexpr std::size_t utf8_characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace repgen
