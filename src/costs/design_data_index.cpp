#include "costs/design_data_index.h"

#include <memory>

#include "costs/design_data.h"
#include "costs/number_text.h"
#include "host/watched_file.h"

namespace repgen {

namespace {

constexpr const char* kDesignDataFile = "BPROJID";

}  // namespace

DesignDataIndex::DesignDataIndex(std::string_view fileText) {
  while (!fileText.empty()) {
    size_t end = fileText.find('\n');
    end = end == std::string_view::npos ? fileText.size() : end + 1;
    AddLine(fileText.substr(0, end));
    fileText.remove_prefix(end);
  }
}

void DesignDataIndex::AddLine(std::string_view line) {
  std::string field;
  CDesignData::GetField(line, 14, field);
  int ref = read_int(field);
  CDesignData::GetField(line, 1, field);
  int variant = read_int(field) % 10;
  if (variant != 0 && variant != 1) return;

  ItemLines& item = byRef_[ref];
  if (variant == 1 && !item.variant1) {
    // The item's first variant-1 line: its variant-0 lines are dropped.
    item.lines.clear();
    item.variant1 = true;
  } else if (variant == 0 && item.variant1) {
    return;
  }
  DesignLine kept;
  CDesignData::GetField(line, 4, kept.parameter);
  CDesignData::GetField(line, 5, kept.value);
  CDesignData::GetField(line, 7, kept.units);
  kept.variant = variant;
  item.lines.push_back(std::move(kept));
}

const std::vector<DesignLine>* DesignDataIndex::Find(int ref) const {
  auto it = byRef_.find(ref);
  if (it == byRef_.end() || it->second.lines.empty()) return nullptr;
  return &it->second.lines;
}

const DesignDataIndex* current_design_data_index() {
  static host::FileCache<DesignDataIndex> cache;
  return cache.get(kDesignDataFile, [](const std::string& text) {
    return std::make_unique<DesignDataIndex>(text);
  });
}

}  // namespace repgen
