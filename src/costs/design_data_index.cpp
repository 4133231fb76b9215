#include "costs/design_data_index.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "costs/design_data.h"
#include "costs/number_text.h"

#ifdef _WIN32
#define REPGEN_FSTAT _fstat64
#define REPGEN_FILENO _fileno
using StatRecord = struct _stat64;
#else
#define REPGEN_FSTAT fstat
#define REPGEN_FILENO fileno
using StatRecord = struct stat;
#endif

namespace repgen {

namespace {

constexpr const char* kDesignDataFile = "BPROJID";

// What tells one state of the design data file from another.
struct FileState {
  std::string path;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long mtimeSec = 0, mtimeNsec = 0;
  long long ctimeSec = 0, ctimeNsec = 0;

  bool operator==(const FileState&) const = default;
};

// The state of an open file, named by the path it was opened by.
bool state_of_open_file(std::FILE* file, FileState& state) {
  StatRecord st{};
  if (REPGEN_FSTAT(REPGEN_FILENO(file), &st) != 0) return false;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(kDesignDataFile, ec);
  state.path = ec ? std::string(kDesignDataFile) : absolute.string();
  state.device = static_cast<unsigned long long>(st.st_dev);
  state.inode = static_cast<unsigned long long>(st.st_ino);
  state.size = static_cast<long long>(st.st_size);
#ifdef _WIN32
  state.mtimeSec = static_cast<long long>(st.st_mtime);
  state.ctimeSec = static_cast<long long>(st.st_ctime);
#else
  state.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
  state.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
  state.ctimeSec = static_cast<long long>(st.st_ctim.tv_sec);
  state.ctimeNsec = static_cast<long long>(st.st_ctim.tv_nsec);
#endif
  return true;
}

// The rest of an open file; false on a read error.
bool read_rest(std::FILE* file, std::string& text) {
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  return !std::ferror(file);
}

struct CachedIndex {
  FileState state;
  bool known = false;
  std::unique_ptr<DesignDataIndex> index;
};

CachedIndex& cache() {
  static CachedIndex cached;
  return cached;
}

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
  CachedIndex& cached = cache();
  std::FILE* file = std::fopen(kDesignDataFile, "rb");
  if (!file) return nullptr;
  FileState state;
  bool known = state_of_open_file(file, state);
  if (known && cached.known && cached.index && cached.state == state) {
    std::fclose(file);
    return cached.index.get();
  }
  std::string text;
  bool read = read_rest(file, text);
  std::fclose(file);
  cached.index.reset();
  cached.known = false;
  if (!read) return nullptr;
  cached.index = std::make_unique<DesignDataIndex>(text);
  // A file whose state cannot be told is read again at every request.
  cached.state = std::move(state);
  cached.known = known;
  return cached.index.get();
}

}  // namespace repgen
