/*
 * Cuts a fuzz input at its separators into strings that own their bytes, in input order.
 */
#include "fuzz_input.h"

namespace fuzzing {

std::vector<std::string> split_input(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<std::string> pieces;
  std::string_view rest = as_text(data, size);
  // Stops one piece early, because the rest becomes the last piece.
  while (pieces.size() + 1 < count) {
    const std::size_t at = rest.find(kPieceSeparator);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kPieceSeparator.size());
  }
  pieces.emplace_back(rest);
  pieces.resize(count);
  return pieces;
}

}  // namespace fuzzing
