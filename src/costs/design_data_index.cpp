#include "costs/design_data_index.h"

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

}  // namespace

DesignFields split_design_fields(std::string_view line) {
  DesignFields fields;
  std::size_t n = 1;
  std::size_t start = 0;
  const auto bar_at = [&](std::size_t at) {
    fields[n++] = line.substr(start, at - start);
    start = at + 1;
  };
  // One pass over the line: its fields are short, and a search for each bar
  // would cost more than the bytes it passes. With SSE2 (every x86-64
  // processor) the bars of 16 bytes at a time come as one mask.
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i bar = _mm_set1_epi8('|');
  for (; at + 16 <= line.size() && n < fields.size(); at += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    for (unsigned bars = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, bar)));
         bars != 0 && n < fields.size(); bars &= bars - 1)
      bar_at(at + static_cast<std::size_t>(std::countr_zero(bars)));
  }
#endif
  for (; at < line.size() && n < fields.size(); ++at)
    if (line[at] == '|') bar_at(at);
  // The field after the last bar; the fields after it are missing, and empty.
  if (n < fields.size()) fields[n] = line.substr(start);
  return fields;
}

DesignDataIndex::DesignDataIndex(std::string fileText) : text_(std::move(fileText)) {
  std::string_view rest(text_);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    end = end == std::string_view::npos ? rest.size() : end + 1;
    AddLine(rest.substr(0, end));
    rest.remove_prefix(end);
  }
}

void DesignDataIndex::AddLine(std::string_view line) {
  // Each line is split once; the fields are those GetField gives.
  const DesignFields fields = split_design_fields(line);
  const int ref = read_int(std::string(fields[14]));
  const int variant = read_int(std::string(fields[1])) % 10;
  if (variant != 0 && variant != 1) return;

  ItemLines& item = byRef_[ref];
  if (variant == 1 && !item.variant1) {
    // The item's first variant-1 line: its variant-0 lines are dropped.
    item.lines.clear();
    item.variant1 = true;
  } else if (variant == 0 && item.variant1) {
    return;
  }
  item.lines.push_back({fields[4], fields[5], fields[7], variant});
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
