// The POSIX side of running the browser; a Windows build puts its own file
// in place of this one.
#include "print/browser_process.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/native_path.h"
#include "files/failure.h"

// POSIX leaves this declaration to the program. Programs started here get this process's
// environment through it.
extern char** environ;

namespace repgen::print {

using files::Failure;
using files::kFailed;

namespace {

// Descriptors the browser reads its messages from and writes its answers to.
constexpr int kBrowserReads = 3;
// Both numbers are copies of one socket, which carries both directions.
constexpr int kBrowserWrites = 4;
// Above every descriptor the browser is given, so that moving one into
// place never overwrites another.
constexpr int kAboveBrowserDescriptors = 10;

// Takes the reason from errno, so callers holding an error number from elsewhere, as from
// posix_spawn, store it in errno first.
Failure system_error(const std::string& what) {
  return Failure(kFailed, what + ": " + std::strerror(errno));
}

// A descriptor number above the ones the browser gets, closed on exec.
int moved_up(int fd) {
  // F_DUPFD_CLOEXEC picks the lowest free number from 10 up: a pair made as 5 and 6 becomes 10 and
  // 11 when those are free. The old descriptor is closed even on failure, and errno is put back
  // afterwards because close may change it.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kAboveBrowserDescriptors);
  const int error = errno;
  ::close(fd);
  errno = error;
  return moved;
}

// File actions that close what they hold when the spawn is done.
class SpawnActions {
public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

private:
  posix_spawn_file_actions_t actions_;
};

// Attributes of a spawn, released with the object. run_program passes them with their defaults;
// the browser's constructor sets a process group.
class SpawnAttributes {
public:
  SpawnAttributes() { posix_spawnattr_init(&attributes_); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

private:
  posix_spawnattr_t attributes_;
};

// Starts program with args after it, without a shell; returns posix_spawn's
// error number.
int spawn(pid_t& pid, const std::filesystem::path& program, const std::vector<std::string>& args,
          SpawnActions& actions, SpawnAttributes& attributes) {
  std::vector<std::string> argv{host::path_text(program)};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers are taken only once argv is complete, since adding strings could move the earlier
  // ones. argv has to outlive the spawn call.
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  return ::posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(), pointers.data(),
                       environ);
}

}  // namespace

int run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& output) {
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The child carries out the actions in the order they were added, so descriptor 1 must already
  // be the output file when it is copied to 2.
  posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
  posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
  SpawnAttributes attributes;
  pid_t pid = -1;
  const int error = spawn(pid, program, args, actions, attributes);
  if (error != 0) {
    errno = error;
    throw system_error("cannot start " + host::path_text(program));
  }
  int status = 0;
  // A signal handled by this process can interrupt the wait with EINTR while the program still
  // runs, so the wait is taken up again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw system_error("cannot wait for " + host::path_text(program));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const kInstallBrowser =
    "Chromium is not installed: install the Debian package \"chromium\" (apt-get install "
    "chromium), or set REPGEN_CHROMIUM to the Chromium program";
const char* const kBrowserForHelp =
    "headless Chromium (the Debian package chromium, or the program in REPGEN_CHROMIUM)";

namespace {

// The program called name in a folder of the PATH, if there is one.
std::optional<std::filesystem::path> find_program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  // An unset PATH counts as a single empty entry. "/usr/bin::/opt" is looked through as /usr/bin,
  // the current folder and /opt.
  std::string_view folders = path ? path : "";
  while (true) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty entry of the PATH means the current folder.
    const std::filesystem::path candidate =
        std::filesystem::path(folder.empty() ? "." : std::string(folder)) / name;
    struct stat status {};
    // Folders can pass the X_OK test too, so the regular-file test is needed as well. stat follows
    // links, so a link to a program counts.
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return std::filesystem::absolute(candidate);
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace

std::optional<std::filesystem::path> find_installed_browser() {
  return find_program_on_path("chromium");
}

const char* const kInstallQpdf =
    "qpdf is not installed: install the Debian package \"qpdf\" (apt-get install qpdf)";

std::optional<std::filesystem::path> find_installed_qpdf() { return find_program_on_path("qpdf"); }

bool running_as_root() { return ::geteuid() == 0; }

bool standard_error_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

std::optional<std::uint64_t> available_memory() {
  // Linux says it in /proc/meminfo, in kB; other systems have no such file.
  std::ifstream in("/proc/meminfo");
  for (std::string line; std::getline(in, line);) {
    unsigned long long kilobytes = 0;
    // sscanf gives 1 only for the line with this label, and the blank in the format matches the
    // whole run of padding. A value of 2048 kB is returned as 2097152.
    if (std::sscanf(line.c_str(), "MemAvailable: %llu kB", &kilobytes) == 1) return kilobytes * 1024;
  }
  return std::nullopt;
}

std::filesystem::path make_private_folder(const std::string& prefix) {
  std::string pattern =
      host::path_text(std::filesystem::temp_directory_path() / (prefix + "XXXXXX"));
  // mkdtemp writes the chosen name over the six X's, so pattern must be writable and holds the
  // folder's real name afterwards. The folder is created with mode 0700.
  if (!::mkdtemp(pattern.data())) throw system_error("cannot make a folder in the temporary folder");
  return pattern;
}

BrowserProcess::BrowserProcess(const std::filesystem::path& program,
                               const std::vector<std::string>& args,
                               const std::filesystem::path& log) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw system_error("cannot make a pipe for Chromium");
  const int ours = moved_up(ends[0]);
  const int theirs = moved_up(ends[1]);
  // No destructor runs for an object whose constructor throws, so the end that was made is closed
  // by hand.
  if (ours < 0 || theirs < 0) {
    if (ours >= 0) ::close(ours);
    if (theirs >= 0) ::close(theirs);
    throw system_error("cannot make a pipe for Chromium");
  }

  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
  // The copies made by dup2 do not carry the close-on-exec flag, so 3 and 4 stay open in the
  // browser while the original closes.
  posix_spawn_file_actions_adddup2(actions.get(), theirs, kBrowserReads);
  posix_spawn_file_actions_adddup2(actions.get(), theirs, kBrowserWrites);
  // Nothing else of this process reaches the browser.
  posix_spawn_file_actions_addclosefrom_np(actions.get(), kBrowserWrites + 1);
  // A group of its own, so that a browser that will not quit is ended with
  // every process it started.
  SpawnAttributes attributes;
  posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
  // Group 0 means a group numbered like the child's own pid, which is what lets finish signal the
  // group as -pid_.
  posix_spawnattr_setpgroup(attributes.get(), 0);

  pid_t pid = -1;
  // The browser's end is closed here whether or not the start worked. If this process kept it
  // open, receive would not see the stream end when the browser goes.
  const int error = spawn(pid, program, args, actions, attributes);
  ::close(theirs);
  if (error != 0) {
    ::close(ours);
    errno = error;
    throw system_error("cannot start " + host::path_text(program));
  }
  pid_ = pid;
  pipe_ = ours;
}

BrowserProcess::~BrowserProcess() { finish(); }

bool BrowserProcess::send(std::string_view message) {
  // The zero byte marks the end of a message, so the message itself must not contain one. It also
  // means there is always something to send, so the result is false once finish has closed the
  // pipe.
  std::string framed(message);
  framed.push_back('\0');
  std::string_view rest = framed;
  while (!rest.empty() && pipe_ >= 0) {
    // MSG_NOSIGNAL turns writing to a closed socket into an error; otherwise SIGPIPE could end
    // this process. The socket may take only part of the bytes, hence the loop.
    const ssize_t sent = ::send(pipe_, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  return rest.empty();
}

std::optional<std::string> BrowserProcess::receive(std::chrono::steady_clock::time_point deadline) {
  while (pipe_ >= 0) {
    // Messages already received are handed out before the deadline is looked at. If one read
    // brings "A\0B\0C", this call returns A, the next returns B, and C waits in pending_ for its
    // zero byte.
    const std::size_t end = pending_.find('\0');
    if (end != std::string::npos) {
      std::string message = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return message;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Less than a millisecond left is rounded to 0 and counts as passed. timedOut_ is not reset
    // afterwards, and finish shortens its wait because of it.
    if (left.count() <= 0) {
      timedOut_ = true;
      return std::nullopt;
    }
    pollfd ready{pipe_, POLLIN, 0};
    // poll takes an int, so a far deadline is cut to INT_MAX milliseconds and the loop polls again
    // for the remainder.
    const int polled =
        ::poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX)));
    if (polled < 0 && errno != EINTR) return std::nullopt;
    if (polled <= 0) continue;  // the deadline is looked at again
    char buffer[65536];
    const ssize_t got = ::recv(pipe_, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero bytes mean the browser closed its end; an unfinished message in pending_ is not
    // returned.
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

// May be called more than once: a later call, such as the destructor's, finds pid_ at -1 and
// returns false without touching any process.
bool BrowserProcess::finish() {
  if (pipe_ >= 0) {
    ::close(pipe_);
    pipe_ = -1;
  }
  if (pid_ < 0) return false;
  int status = 0;
  bool ended = false;
  // Up to 200 looks 50 ms apart give the browser about 10 seconds; after a missed deadline there
  // is one look and one pause. WNOHANG makes waitpid return 0 while the browser still runs.
  for (int waited = 0; waited < (timedOut_ ? 1 : 200) && !ended; ++waited) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    ended = done == pid_ || (done < 0 && errno != EINTR);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The negative number sends the signal to the whole group. The wait after it collects the killed
  // browser so that no zombie stays, and ended remains false, so the result is false.
  if (!ended) {
    ::kill(-pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace repgen::print
