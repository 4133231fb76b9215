// The few calls of the operating system that the command makes on files:
// locking, flushing to the disk, atomic replacement, file identity, and the
// signal of the file size limit. Every one is here, so that another system
// needs only another implementation of this header. Each call that can fail
// says why in reason, in the system's words ("No space left on device").
#pragma once

#include <cstdint>
#include <string>

namespace repgen::cli::os {

// The system's reason for the last call of it that failed, in its words.
std::string last_failure();

// A write past the file size limit then fails like a full disk, and is
// reported, instead of stopping the process.
void ignore_file_size_signal();

// Writes what the system holds of the file at path to the disk.
bool flush_file(const std::string& path, std::string& reason);
// The same for a folder's list of names, so that a rename or a removal in it
// is on the disk too.
bool flush_folder(const std::string& folder, std::string& reason);

// Renames from to to in one step: whoever looks finds the old file at to or
// the new one, never neither and never a part. Then flushes the folder.
bool replace_file(const std::string& from, const std::string& to, std::string& reason);

// Which file the path names, as a text that stays the same while the file
// lives (renamed, appended to or cut) and differs from any other file's;
// empty when there is no file there.
std::string file_identity(const std::string& path);

// Creates a new empty file named prefix, six letters or digits of its own,
// then suffix. Its path, or an empty text (with reason) when it cannot.
std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                               std::string& reason);

// Gives the file at path the permissions of the file at like when there is
// one, else those that a new file gets here.
void give_permissions(const std::string& path, const std::string& like);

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

}  // namespace repgen::cli::os
