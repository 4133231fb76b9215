#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/native_path.h"
#include "files/os_files.h"

namespace repgen::files::os {

namespace {

bool failed(std::string& reason) {
  reason = std::strerror(errno);
  return false;
}

bool flush_opened(const std::string& path, int flags, std::string& reason) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return failed(reason);
  const bool flushed = ::fsync(fd) == 0;
  if (!flushed) reason = std::strerror(errno);
  ::close(fd);
  return flushed;
}

std::string folder_of(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : host::path_text(parent);
}

}  // namespace

std::string last_failure() { return std::strerror(errno); }

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// What the handler of the interrupting signals starts: the argument list,
// made before any signal can come, and the place in it of the signal's
// number. Each list stays as long as the process (a handler may still read
// one that a later call replaced).
struct StartAgain {
  std::vector<std::string> texts;
  std::vector<char*> argv;
  char* number = nullptr;
};
StartAgain* volatile gStartAgain = nullptr;
// Every list made, so that none is freed (nor taken for a leak).
std::vector<StartAgain*>* gLists = new std::vector<StartAgain*>;

extern "C" void on_interrupt(int signal) {
  StartAgain* again = gStartAgain;
  if (again) {
    again->number[0] = static_cast<char>('0' + signal / 10);
    again->number[1] = static_cast<char>('0' + signal % 10);
    ::execve("/proc/self/exe", again->argv.data(), environ);
  }
  ::_exit(128 + signal);
}

}  // namespace

void start_again_on_interrupt(const std::string& marker, const std::vector<std::string>& args) {
  auto* again = new StartAgain;
  gLists->push_back(again);
  again->texts = {"repgen", marker, "00"};
  again->texts.insert(again->texts.end(), args.begin(), args.end());
  for (std::string& text : again->texts) again->argv.push_back(text.data());
  again->argv.push_back(nullptr);
  again->number = again->texts[2].data();

  sigset_t interrupting;
  sigemptyset(&interrupting);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupting, signal);
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &interrupting, &before);
  const bool first = gStartAgain == nullptr;
  gStartAgain = again;
  if (first) {
    struct sigaction action {};
    action.sa_handler = &on_interrupt;
    // The new start runs with the three blocked: it is not stopped in turn.
    action.sa_mask = interrupting;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction old {};
      // A signal ignored when the run began (nohup) stays ignored.
      if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      ::sigaction(signal, &action, nullptr);
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool native::flush_file(const std::string& path, std::string& reason) {
  return flush_opened(path, O_RDONLY, reason);
}

bool native::flush_folder(const std::string& folder, std::string& reason) {
  return flush_opened(folder, O_RDONLY | O_DIRECTORY, reason);
}

bool native::replace_file(const std::string& from, const std::string& to, std::string& reason) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return failed(reason);
  return flush_folder(folder_of(to), reason);
}

std::string file_identity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "";
  return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(info.st_ino));
}

std::string native::create_unique_file(const std::string& prefix, const std::string& suffix,
                               std::string& reason) {
  std::string pattern = prefix + "XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return "";
  }
  ::close(fd);
  return name.data();
}

void native::give_permissions(const std::string& path, const std::string& like) {
  struct stat existing {};
  mode_t mode = 0;
  if (::stat(like.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::chmod(path.c_str(), mode);
}

FileLock::FileLock(const std::string& path, bool wait) : path_(path) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      reason_ = std::strerror(errno);
      return;
    }
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      outcome_ = errno == EWOULDBLOCK ? Outcome::kBusy : Outcome::kFailed;
      reason_ = std::strerror(errno);
      ::close(fd);
      return;
    }
    // The run before may have removed the lock file while this one waited
    // for it: then the lock is on a file nobody else will see.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      handle_ = fd;
      outcome_ = Outcome::kLocked;
      return;
    }
    ::close(fd);
  }
}

FileLock::~FileLock() {
  if (handle_ < 0) return;
  ::unlink(path_.c_str());
  ::close(static_cast<int>(handle_));
}

}  // namespace repgen::files::os
