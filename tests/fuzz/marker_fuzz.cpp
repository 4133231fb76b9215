// Marker substitution: one marker after another into the same work text, as
// every section fills a slot, including values and markers that are pieces
// of the work text itself; and the costs tables' way of filling a row.
//
// Input: work text, then marker and value pairs, all cut at the separator.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "template/document_tags.h"
#include "template/marker.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "marker: %s\n", what);
    std::abort();
  }
}

// What one substitution must give: the text before the first occurrence,
// the value with its document tags made inert, and the text after it; the
// text unchanged without one.
std::string expected_after(const std::string& text, const std::string& marker,
                           const std::string& value, int& found) {
  const std::size_t at = text.find(marker);
  found = at != std::string::npos;
  if (!found) return text;
  std::string inert;
  repgen::append_inert(inert, value);
  return text.substr(0, at) + inert + text.substr(at + marker.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = fuzzing::split_input(data, size, 7);
  std::string text = pieces[0];
  for (int pair = 0; pair < 3; ++pair) {
    const std::string& marker = pieces[1 + 2 * pair];
    const std::string& value = pieces[2 + 2 * pair];
    int found = 0;
    const std::string expected = expected_after(text, marker, value, found);
    check(repgen::rep_gen_replace_marker(text, marker, value) == found, "wrong result");
    check(text == expected, "wrong text");
  }

  // A value and a marker that are views of the work text itself.
  std::string self = pieces[0];
  if (!self.empty()) {
    const std::size_t half = self.size() / 2;
    const std::string marker = self.substr(half, self.size() - half > 8 ? 8 : self.size() - half);
    const std::string value = self.substr(0, half);
    int found = 0;
    const std::string expected = expected_after(self, marker, value, found);
    std::string_view view(self);
    check(repgen::rep_gen_replace_marker(self, view.substr(half, marker.size()), view.substr(0, half)) ==
              found,
          "wrong result for a marker inside the text");
    check(self == expected, "wrong text for a value inside the text");
  }

  // The costs rows: every occurrence, values never searched again.
  std::string markers[3];
  for (int i = 0; i < 3; ++i) markers[i] = pieces[1 + 2 * i].empty() ? "_X_" : pieces[1 + 2 * i];
  const std::string filled = repgen::fill_every_occurrence(
      pieces[0], {{markers[0], pieces[2]}, {markers[1], pieces[4]}, {markers[2], pieces[6]}});
  if (pieces[0].find(markers[0]) == std::string::npos &&
      pieces[0].find(markers[1]) == std::string::npos &&
      pieces[0].find(markers[2]) == std::string::npos)
    check(filled == pieces[0], "a prototype without markers changed");
  return 0;
}
