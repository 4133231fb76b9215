#include "base/watched_file.h"

#include <algorithm>
#include <cstdio>
#include <chrono>

#include "base/file_reading.h"
#include "base/file_status.h"
#include "base/native_path.h"

namespace host {

namespace {

int scopeDepth = 0;
unsigned long long scopeNumber = 0;

}  // namespace

InputsReadOnce::InputsReadOnce() {
  if (scopeDepth++ == 0) ++scopeNumber;
}

InputsReadOnce::~InputsReadOnce() { --scopeDepth; }

unsigned long long InputsReadOnce::current() { return scopeDepth > 0 ? scopeNumber : 0; }

long long WatchedFile::last_change_ns(const State& state) {
  constexpr long long kPerSecond = 1'000'000'000;
  return std::max(state.mtimeSec * kPerSecond + state.mtimeNsec,
                  state.ctimeSec * kPerSecond + state.ctimeNsec);
}

WatchedFile::State WatchedFile::state_of(const void* record) {
  const FileStatus& st = *static_cast<const FileStatus*>(record);
  State state;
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
  return state;
}

WatchedFile::Status WatchedFile::refresh(const std::string& path, std::string& text) {
  // A file whose state is to be trusted: one look at it, without opening it.
  // The device and inode tell the file, whatever path leads to it.
  if (known_ && !racy_) {
    FileStatus st{};
    if (status_of_path(path.c_str(), st) && state_of(&st) == state_) return kUnchanged;
  }
  std::FILE* file = open_input(path);
  if (!file) {
    reset();
    return kUnreadable;
  }
  // The state of the file as opened, so that it belongs to what is read.
  FileStatus st{};
  const bool told = status_of_open(file, st);
  const State state = told ? state_of(&st) : State();
  std::string contents;
  bool read = false;
  try {
    read = read_rest(file, contents);
  } catch (...) {
    std::fclose(file);
    reset();
    throw;
  }
  std::fclose(file);
  if (!read) {
    reset();
    return kUnreadable;
  }
  const bool same = told && known_ && state == state_ && contents == kept_;
  const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  // A file whose state cannot be told is read again at every call.
  known_ = told;
  state_ = state;
  racy_ = known_ && now - last_change_ns(state) <= (state.mtimeNsec == 0 && state.ctimeNsec == 0
                                                         ? kRecentWholeSeconds
                                                         : kRecentNanoseconds);
  if (!racy_) std::string().swap(kept_);
  if (same) return kUnchanged;
  if (racy_) kept_ = contents;
  text = std::move(contents);
  return kChanged;
}

void WatchedFile::reset() {
  known_ = false;
  state_ = State();
  racy_ = false;
  std::string().swap(kept_);
}

}  // namespace host
