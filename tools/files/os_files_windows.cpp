#include <windows.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "base/native_path.h"
#include "files/os_files.h"

namespace repgen::files::os {

namespace {

// The system's reason for the last failure. The usual ones are said as the C
// library says them, so that a message reads the same on every system.
std::string last_reason() {
  const DWORD error = GetLastError();
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return std::strerror(EACCES);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::strerror(EEXIST);
    default:
      break;
  }
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length ? std::string(text, length) : "error " + std::to_string(error);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

bool failed(std::string& reason) {
  reason = last_reason();
  return false;
}

std::wstring wide(const std::string& path) { return host::native_path(path).wstring(); }

// Opens for the file's identity or its flush; shared with every other user,
// so that a reader or writer elsewhere is not in the way.
HANDLE open_existing(const std::string& path, DWORD access) {
  return CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::string identity_of(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return "";
  const unsigned long long index =
      (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(index);
}

}  // namespace

std::string last_failure() { return last_reason(); }

// Windows has no file size limit, and so no signal for it.
void ignore_file_size_signal() {}

// Nor the signals of an interrupt: a console's Ctrl-C stops the run as a
// kill does, and the next run puts right what it left.
void start_again_on_interrupt(const std::string&, const std::vector<std::string>&) {}

bool native::flush_file(const std::string& path, std::string& reason) {
  const HANDLE file = open_existing(path, GENERIC_WRITE);
  if (file == INVALID_HANDLE_VALUE) return failed(reason);
  const bool flushed = FlushFileBuffers(file) != 0;
  if (!flushed) reason = last_reason();
  CloseHandle(file);
  return flushed;
}

// A folder's names cannot be flushed on Windows; a replacement is written
// through to the disk by replace_file itself.
bool native::flush_folder(const std::string&, std::string&) { return true; }

bool native::replace_file(const std::string& from, const std::string& to, std::string& reason) {
  if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return failed(reason);
  return true;
}

std::string file_identity(const std::string& path) {
  const HANDLE file = open_existing(path, 0);
  if (file == INVALID_HANDLE_VALUE) return "";
  const std::string identity = identity_of(file);
  CloseHandle(file);
  return identity;
}

std::string native::create_unique_file(const std::string& prefix, const std::string& suffix,
                               std::string& reason) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 random{std::random_device()() ^ GetCurrentProcessId()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    name += suffix;
    const HANDLE file = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return name;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  reason = last_reason();
  return "";
}

// A new file takes the permissions its folder gives, as the file it replaces
// did; Windows has no mode of a file's own to copy.
void native::give_permissions(const std::string&, const std::string&) {}

FileLock::FileLock(const std::string& path, bool wait) : path_(path) {
  for (;;) {
    // Others may open, lock or remove the lock file: the lock is the byte
    // range, not the opening.
    const HANDLE file =
        CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      reason_ = last_reason();
      return;
    }
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, 1, 0,
                    &whole)) {
      const DWORD error = GetLastError();
      outcome_ = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Outcome::kBusy
                                                                           : Outcome::kFailed;
      reason_ = last_reason();
      CloseHandle(file);
      return;
    }
    // The run before may have removed the lock file while this one waited
    // for it: then the lock is on a file nobody else will see.
    const std::string held = identity_of(file);
    if (!held.empty() && held == file_identity(path)) {
      handle_ = reinterpret_cast<std::intptr_t>(file);
      outcome_ = Outcome::kLocked;
      return;
    }
    CloseHandle(file);
  }
}

FileLock::~FileLock() {
  if (handle_ == -1) return;
  // Removed while still locked, so that a run waiting for the lock finds the
  // name gone (or going) and starts again on a new file.
  DeleteFileW(wide(path_).c_str());
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace repgen::files::os
