// The few calls of the operating system that the command makes on files:
// locking, flushing to the disk, atomic replacement, writing, removing and
// cutting files, file identity, and the signal of the file size limit.
// Every one is here, so that another system needs only another
// implementation of the calls in native below. Each call that can fail
// says why in reason, in the system's words ("No space left on device").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace repgen::files::os {

// The system's reason for the last call of it that failed, in its words.
std::string last_failure();

// A write past the file size limit then fails like a full disk, and is
// reported, instead of stopping the process.
void ignore_file_size_signal();

// From now on SIGINT, SIGTERM and SIGHUP start the program again in this
// process, in place of the run, as "<program> marker <signal number>
// args...": the process the user waits for then puts right what the run
// had begun, as the next run would, and ends with the code the signal
// asks for. The run holds nothing that lasts over the new start: its locks
// and files close. Called again, it gives the new start other args. A
// system without these signals (Windows) does nothing.
void start_again_on_interrupt(const std::string& marker, const std::vector<std::string>& args);

// The calls that change files, behind an interface, so that a test can put
// a disk that fails or forgets in the system's place (a crash simulator).
// The command makes each such call through the functions below, which ask
// file_calls().
class FileCalls {
public:
  virtual ~FileCalls() = default;
  // Writes what the system holds of the file at path to the disk.
  virtual bool flush_file(const std::string& path, std::string& reason) = 0;
  // The same for a folder's list of names, so that a rename or a removal in
  // it is on the disk too.
  virtual bool flush_folder(const std::string& folder, std::string& reason) = 0;
  // Renames from to to in one step: whoever looks finds the old file at to
  // or the new one, never neither and never a part. Then flushes the folder.
  virtual bool replace_file(const std::string& from, const std::string& to,
                            std::string& reason) = 0;
  // Creates or empties the file at path and writes text into it (not yet
  // flushed).
  virtual bool write_file(const std::string& path, const std::string& text,
                          std::string& reason) = 0;
  // Removes the file at path; true when there is none there now.
  virtual bool remove_file(const std::string& path, std::string& reason) = 0;
  // Cuts the file at path back to size bytes.
  virtual bool cut_file(const std::string& path, std::uintmax_t size, std::string& reason) = 0;
  // Creates a new empty file named prefix, six letters or digits of its
  // own, then suffix. Its path, or an empty text (with reason) when it
  // cannot.
  virtual std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                                         std::string& reason) = 0;
  // Gives the file at path the permissions of the file at like when there
  // is one, else those that a new file gets here.
  virtual void give_permissions(const std::string& path, const std::string& like) = 0;
};

// The system's own calls.
FileCalls& system_file_calls();
// The calls in use: the system's, unless a test put others in place.
FileCalls& file_calls();
// Puts calls in place of the system's (nullptr: the system's again).
void use_file_calls(FileCalls* calls);

inline bool flush_file(const std::string& path, std::string& reason) {
  return file_calls().flush_file(path, reason);
}
inline bool flush_folder(const std::string& folder, std::string& reason) {
  return file_calls().flush_folder(folder, reason);
}
inline bool replace_file(const std::string& from, const std::string& to, std::string& reason) {
  return file_calls().replace_file(from, to, reason);
}
inline bool write_file(const std::string& path, const std::string& text, std::string& reason) {
  return file_calls().write_file(path, text, reason);
}
inline bool remove_file(const std::string& path, std::string& reason) {
  return file_calls().remove_file(path, reason);
}
// Removes the file at path when it is there, whatever stands in the way.
inline void remove_file(const std::string& path) {
  std::string ignored;
  file_calls().remove_file(path, ignored);
}
inline bool cut_file(const std::string& path, std::uintmax_t size, std::string& reason) {
  return file_calls().cut_file(path, size, reason);
}
inline std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                                      std::string& reason) {
  return file_calls().create_unique_file(prefix, suffix, reason);
}
inline void give_permissions(const std::string& path, const std::string& like) {
  file_calls().give_permissions(path, like);
}

// Which file the path names, as a text that stays the same while the file
// lives (renamed, appended to or cut) and differs from any other file's;
// empty when there is no file there.
std::string file_identity(const std::string& path);

// The system's calls of FileCalls that differ from one system to another
// (os_files_posix.cpp, os_files_windows.cpp).
namespace native {
bool flush_file(const std::string& path, std::string& reason);
bool flush_folder(const std::string& folder, std::string& reason);
bool replace_file(const std::string& from, const std::string& to, std::string& reason);
std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                               std::string& reason);
void give_permissions(const std::string& path, const std::string& like);
}  // namespace native

// An exclusive lock on a lock file, held while the object lives. The lock
// file is made when missing and removed when the lock is let go; a run that
// finds it removed under it starts again on the new one, so that two runs
// never hold the lock at once.
class FileLock {
public:
  enum class Outcome { kLocked, kBusy, kFailed };

  // wait: sleep until the run that holds the lock lets go; otherwise
  // outcome() is kBusy at once.
  FileLock(const std::string& path, bool wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  Outcome outcome() const { return outcome_; }
  const std::string& reason() const { return reason_; }

private:
  std::string path_;
  std::intptr_t handle_ = -1;
  Outcome outcome_ = Outcome::kFailed;
  std::string reason_;
};

}  // namespace repgen::files::os
