#include "base/closest_words.h"

#include <algorithm>
#include <numeric>

#include "base/ascii_fold.h"

namespace host {

std::size_t edit_distance(std::string_view a, std::string_view b, bool foldCase) {
  const auto same = [foldCase](char x, char y) {
    if (!foldCase) return x == y;
    return fold_char(static_cast<unsigned char>(x)) == fold_char(static_cast<unsigned char>(y));
  };
  // Three rows of the table: two back (for a swap), one back, and this one.
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  std::iota(last.begin(), last.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

std::vector<std::string> nearest(std::vector<Nearness> candidates, std::size_t limit,
                                 std::size_t count) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Nearness& x, const Nearness& y) { return x.distance < y.distance; });
  std::vector<std::string> chosen;
  for (Nearness& candidate : candidates) {
    if (chosen.size() == count || candidate.distance > limit) break;
    if (std::find(chosen.begin(), chosen.end(), candidate.text) == chosen.end())
      chosen.push_back(std::move(candidate.text));
  }
  return chosen;
}

std::size_t slip_limit(std::size_t length) { return std::max<std::size_t>(2, length / 3); }

std::string quoted_choices(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += "\"" + choices[i] + "\"";
  }
  return text;
}

}  // namespace host
