#include "costs/design_data_index.h"

#include <array>
#include <bit>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/watched_file.h"
#include "costs/design_data.h"
#include "costs/number_text.h"

namespace repgen {

namespace {

constexpr const char* kDesignDataFile = "BPROJID";
constexpr std::size_t kLinesOfAnItem = 16;

}  // namespace

namespace {

// Where the first bars of a line stand: enough of them for fields 1 to 14.
struct LineBars {
  std::array<std::size_t, 14> at;  // the bars' places from the line's start, count of them set
  std::size_t count = 0;
  std::size_t end = 0;  // the line's length

  // Field n (1 to 14) of the line these are the bars of.
  std::string_view field(std::string_view line, std::size_t n) const {
    if (n >= count + 2) return std::string_view();  // missing: the line has fewer bars
    const std::size_t start = n == 1 ? 0 : at[n - 2] + 1;
    return line.substr(start, (n - 1 < count ? at[n - 1] : end) - start);
  }
};

// The bars of the line that starts text: with kLines the line ends after its
// first line feed (or with the text), otherwise it is the whole text. One pass
// over the bytes finds both the bars and the line's end: fields are short, and
// a search for each bar would cost more than the bytes it passes. With SSE2
// (every x86-64 processor) 16 bytes at a time come as masks.
template <bool kLines>
LineBars find_bars(std::string_view text) {
  LineBars bars;
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i bar = _mm_set1_epi8('|');
  const __m128i feed = _mm_set1_epi8('\n');
  for (; at + 16 <= size; at += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, bar)));
    const unsigned feeds =
        kLines ? static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, feed))) : 0;
    if (feeds != 0) found &= (feeds & (0u - feeds)) - 1;  // the bars before the line feed
    for (; found != 0 && bars.count < bars.at.size(); found &= found - 1)
      bars.at[bars.count++] = at + static_cast<std::size_t>(std::countr_zero(found));
    if (feeds != 0) {
      bars.end = at + static_cast<std::size_t>(std::countr_zero(feeds)) + 1;
      return bars;
    }
  }
#endif
  for (; at < size; ++at) {
    const char c = data[at];
    if (kLines && c == '\n') {
      bars.end = at + 1;
      return bars;
    }
    if (c == '|' && bars.count < bars.at.size()) bars.at[bars.count++] = at;
  }
  bars.end = size;
  return bars;
}

}  // namespace

DesignFields split_design_fields(std::string_view line) {
  const LineBars bars = find_bars<false>(line);
  DesignFields fields;
  for (std::size_t n = 1; n < fields.size(); ++n) fields[n] = bars.field(line, n);
  return fields;
}

DesignDataIndex::DesignDataIndex(std::string fileText) : text_(std::move(fileText)) {
  // An item's lines mostly stand together: the item of the line before, when
  // its reference number is written the same, is taken again without
  // reading the number or searching for it.
  std::string_view lastRefText;
  ItemLines* last = nullptr;
  std::string_view rest(text_);
  while (!rest.empty()) {
    const LineBars bars = find_bars<true>(rest);
    const std::string_view line = rest.substr(0, bars.end);
    rest.remove_prefix(bars.end);
    // The fields are those GetField gives.
    const int variant = read_int(bars.field(line, 1)) % 10;
    if (variant != 0 && variant != 1) continue;
    const std::string_view refText = bars.field(line, 14);
    if (!last || refText != lastRefText) {
      last = &byRef_[read_int(refText)];
      lastRefText = refText;
      // Room for the lines most items have, made once rather than grown.
      if (last->lines.capacity() == 0) last->lines.reserve(kLinesOfAnItem);
    }
    ItemLines& item = *last;
    if (variant == 1 && !item.variant1) {
      // The item's first variant-1 line: its variant-0 lines are dropped.
      item.lines.clear();
      item.variant1 = true;
    } else if (variant == 0 && item.variant1) {
      continue;
    }
    item.lines.push_back(
        {bars.field(line, 4), bars.field(line, 5), bars.field(line, 7), variant});
  }
}

const std::vector<DesignLine>* DesignDataIndex::Find(int ref) const {
  auto it = byRef_.find(ref);
  if (it == byRef_.end() || it->second.lines.empty()) return nullptr;
  return &it->second.lines;
}

const DesignDataIndex* current_design_data_index() {
  static host::FileCache<DesignDataIndex> cache;
  return cache.get(kDesignDataFile, [](std::string text) {
    return std::make_unique<DesignDataIndex>(std::move(text));
  });
}

}  // namespace repgen
