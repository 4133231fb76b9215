// A file that a report reads again and again (the design data file, the
// template of every follow-up report), read anew only when it has changed.
//
// The file counts as unchanged while it is the same file (device and inode)
// with the same size and the same modification and change times. A file
// system keeps those times in ticks of a few milliseconds (whole seconds on
// some), so a file written twice within one tick, keeping its size, would
// look unchanged: while the file's times lie within one tick of the clock
// (kRecentNanoseconds; kRecentWholeSeconds for times without a fraction of a
// second), its contents are compared byte for byte instead.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace host {

class WatchedFile {
public:
  enum Status {
    kUnchanged,   // the file as the last call read it
    kChanged,     // read anew (also the first time); text holds its contents
    kUnreadable,  // cannot be opened or read; what was kept is dropped
  };

  // How long after a change the file's times are not trusted alone: on file
  // systems with times in nanoseconds, and on those with whole seconds.
  static constexpr long long kRecentNanoseconds = 100'000'000;
  static constexpr long long kRecentWholeSeconds = 2'000'000'000;

  // Looks at the file at path (relative paths from the current directory).
  // text is set only when the result is kChanged.
  Status refresh(const std::string& path, std::string& text);
  // Forget the file: the next refresh reads it anew.
  void reset();

private:
  struct State {
    unsigned long long device = 0, inode = 0;
    long long size = 0;
    long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
    bool operator==(const State&) const = default;
  };

  // The state in a system stat record.
  static State state_of(const void* record);
  // The later of the modification and change times, in nanoseconds since 1970.
  static long long last_change_ns(const State& state);

  bool known_ = false;
  State state_;
  // While the times are not to be trusted: the contents of the last read.
  bool racy_ = false;
  std::string kept_;
};

// One report's look at its inputs: while a scope lives, a FileCache looks at
// its file only the first time it is asked, and answers every later call of
// the scope with what that look found. A report thus reads each of its
// inputs once, as one version of the file, however many items ask for it.
// Scopes may nest; the outermost one counts. One thread.
class InputsReadOnce {
public:
  InputsReadOnce();
  ~InputsReadOnce();
  InputsReadOnce(const InputsReadOnce&) = delete;
  InputsReadOnce& operator=(const InputsReadOnce&) = delete;

  // The number of the scope in force, never 0; 0 when there is none.
  static unsigned long long current();
};

// Something made from a file's contents (an index, a parse), kept while the
// file stays as it was and made again when it changes.
template <class T>
class FileCache {
public:
  // The value for the file at path as it stands now, made by make(text),
  // which returns a std::unique_ptr<T> and may keep the text it is handed,
  // when the file changed; null when the file cannot be opened or read.
  // Within one InputsReadOnce scope, the value of the scope's first call for
  // the same path. Valid until the next call.
  template <class Make>
  const T* get(const std::string& path, Make make) {
    const unsigned long long scope = InputsReadOnce::current();
    if (scope != 0 && scope == lookedIn_ && path == lookedAt_) return value_.get();
    lookedIn_ = 0;
    std::string text;
    WatchedFile::Status status = file_.refresh(path, text);
    if (status == WatchedFile::kUnchanged && !value_) {
      // The last making failed: read the file again.
      file_.reset();
      status = file_.refresh(path, text);
    }
    if (status == WatchedFile::kUnreadable) {
      value_.reset();
    } else if (status == WatchedFile::kChanged) {
      value_.reset();
      value_ = make(std::move(text));
    }
    if (scope != 0) {
      lookedIn_ = scope;
      lookedAt_ = path;
    }
    return value_.get();
  }
  void reset() {
    file_.reset();
    value_.reset();
    lookedIn_ = 0;
  }

private:
  WatchedFile file_;
  std::unique_ptr<T> value_;
  // The scope whose look value_ is, and the path it looked at.
  unsigned long long lookedIn_ = 0;
  std::string lookedAt_;
};

}  // namespace host
