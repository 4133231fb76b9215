// Marker places: where a fixed text's markers stand, found once, so that the
// text can be filled many times by joining its pieces with values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/short_bytes.h"
#include "template/document_tags.h"

namespace repgen {

struct MarkerPlace {
  std::size_t at = 0;      // where in the text the marker starts
  std::size_t length = 0;  // the marker's length
  std::size_t marker = 0;  // the marker's position in the list searched for
};

enum class MarkerTaking { kEvery, kFirst };

// The places of markers in text, in the order of their positions. Each
// marker, in the order given, is looked for only in the text between the
// places that the markers before it took, never across one: every place
// where it stands (kEvery), or the first (kFirst). Empty markers take none.
std::vector<MarkerPlace> marker_places(std::string_view text,
                                       std::span<const std::string_view> markers,
                                       MarkerTaking taking);

// Copies text to to and gives the place after it. Short texts, most of what
// a table row is joined from, are copied with a few loads and stores that
// may overlap, instead of a call.
inline char* copy_text(char* to, std::string_view text) {
  host::copy_bytes(to, text);
  return to + text.size();
}

// Whether the values put into a text may hold document tags, or are known
// to hold no "<" at all.
enum class ValueTags { kMayHold, kNone };

// Appends text to out with each of its places (in the order of their
// positions, none overlapping) replaced by valueOf(place), a text that does
// not lie in out, with its document tags made inert as put_value (marker.h)
// makes them. The row is sized once and copied in.
template <class ValueOf>
void append_filled_places(std::string& out, std::string_view text,
                          std::span<const MarkerPlace> places, ValueOf valueOf,
                          ValueTags tags = ValueTags::kMayHold) {
  std::size_t size = text.size();
  bool plain = true;  // no value holds a document tag
  for (const MarkerPlace& place : places) {
    const std::string_view value = valueOf(place);
    const std::size_t inert = tags == ValueTags::kNone ? value.size() : inert_size(value);
    plain = plain && inert == value.size();
    size = size - place.length + inert;
  }
  const std::size_t start = out.size();
  out.resize(start + size);
  char* to = out.data() + start;
  // The places lie within text, in order: the pieces between them need no
  // bounds checks.
  const char* from = text.data();
  for (const MarkerPlace& place : places) {
    const char* at = text.data() + place.at;
    to = copy_text(to, std::string_view(from, static_cast<std::size_t>(at - from)));
    to = plain ? copy_text(to, valueOf(place)) : copy_inert(to, valueOf(place));
    from = at + place.length;
  }
  copy_text(to, std::string_view(from, static_cast<std::size_t>(text.data() + text.size() - from)));
}

}  // namespace repgen
