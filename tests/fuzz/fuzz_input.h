// Cutting one fuzz input into the several texts a target needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// Separates the pieces of an input; also in the targets' dictionaries, so
// that the fuzzer finds it quickly.
inline constexpr std::string_view kPieceSeparator = "@@@@\n";

// The input cut at every separator into exactly count pieces: pieces past the
// last separator are empty, and separators after the count-1th stay in the
// last piece.
std::vector<std::string> split_input(const std::uint8_t* data, std::size_t size, std::size_t count);

// The input as a text (it may hold zero bytes).
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The text up to its first zero byte: what a C caller would pass.
inline std::string c_text(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace fuzzing
