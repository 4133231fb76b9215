// How near two words are, for the "did you mean" of a name that is not
// there: the number of single-character edits (insert, delete, replace, or
// swap two neighbours) that turn one into the other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The edits between a and b, ASCII letter case ignored when foldCase is set.
std::size_t edit_distance(std::string_view a, std::string_view b, bool foldCase = false);

// A candidate and how far it lies from what was given; smaller is nearer.
struct Nearness {
  std::string text;
  std::size_t distance = 0;
};

// At most count of the candidates, nearest first (ties in the order given),
// leaving out any farther than limit.
std::vector<std::string> nearest(std::vector<Nearness> candidates, std::size_t limit,
                                 std::size_t count);

// The limit for a slip in a word of this length: a third of it, at least 2.
std::size_t slip_limit(std::size_t length);

// "\"a\"", "\"a\" or \"b\"", "\"a\", \"b\" or \"c\"".
std::string quoted_choices(const std::vector<std::string>& choices);

}  // namespace host
