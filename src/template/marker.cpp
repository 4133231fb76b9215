#include "template/marker.h"

#include <bit>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "template/document_tags.h"
#include "template/marker_plan.h"

namespace repgen {

namespace {

// The first place of marker in text, as text.find(marker) gives it. Markers
// are words such as "_TARGET_TABLE_", and the texts searched are template
// lines with values put in, values that hold many "_" (anchors are names
// joined by "_"): a search for the first byte stops at every "_" of them.
// So sixteen places are tried at a time, each for the marker's first and
// last byte, and only a place with both is compared in full.
std::size_t find_marker(std::string_view text, std::string_view marker) {
#if defined(__SSE2__)
  const std::size_t n = marker.size();
  if (n < 2 || text.size() < n + 15) return text.find(marker);
  const char* data = text.data();
  const std::size_t lastStart = text.size() - n;
  const __m128i first = _mm_set1_epi8(marker.front());
  const __m128i last = _mm_set1_epi8(marker.back());
  // Places from..from+15, of which those before skip were tried already.
  const auto found = [&](std::size_t from, unsigned skip) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from + n - 1));
    unsigned places = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    places &= ~((1u << skip) - 1);
    for (; places != 0; places &= places - 1) {
      const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(places));
      if (std::memcmp(data + at + 1, marker.data() + 1, n - 2) == 0) return at;
    }
    return std::string_view::npos;
  };
  std::size_t from = 0;
  for (; from + 15 <= lastStart; from += 16)
    if (const std::size_t at = found(from, 0); at != std::string_view::npos) return at;
  // The last places, in sixteen that end at the last and overlap those tried.
  if (from <= lastStart) return found(lastStart - 15, static_cast<unsigned>(from - (lastStart - 15)));
  return std::string_view::npos;
#else
  return text.find(marker);
#endif
}

}  // namespace

void put_value(std::string& text, std::size_t at, std::size_t length, std::string_view value) {
  // replace copes with a value that views text itself; an inert copy is
  // made before text changes.
  if (!has_document_tag(value)) {
    text.replace(at, length, value);
    return;
  }
  std::string inert;
  append_inert(inert, value);
  text.replace(at, length, inert);
}

void append_value(std::string& text, std::string_view value) { append_inert(text, value); }

int rep_gen_replace_marker(std::string& text, std::string_view marker, std::string_view value) {
  const std::size_t at = find_marker(text, marker);
  if (at == std::string::npos) return 0;
  put_value(text, at, marker.size(), value);
  return 1;
}

std::string fill_first_occurrences(std::string_view slot,
                                   std::initializer_list<MarkerValue> markers) {
  std::string text;
  fill_first_occurrences(text, slot, markers);
  return text;
}

void fill_first_occurrences(std::string& text, std::string_view slot,
                            std::initializer_list<MarkerValue> markers) {
  // Room for every value at once, so that the replacements do not move the
  // text again and again.
  std::size_t room = slot.size();
  for (const MarkerValue& mv : markers) room += mv.value.size();
  text.reserve(room);
  text.assign(slot);
  for (const MarkerValue& mv : markers) rep_gen_replace_marker(text, mv.marker, mv.value);
}

std::string fill_every_occurrence(std::string_view prototype,
                                  std::initializer_list<MarkerValue> markers) {
  std::vector<std::string_view> names, values;
  names.reserve(markers.size());
  values.reserve(markers.size());
  for (const MarkerValue& mv : markers) {
    names.push_back(mv.marker);
    values.push_back(mv.value);
  }
  std::string out;
  MarkerPlan(prototype, names).append_filled(out, values);
  return out;
}

}  // namespace repgen
