#include "support/test_platform.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#endif

#include "base/native_path.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// A name in the system's temporary directory that is unlikely to be taken.
fs::path random_temp_name(const std::string& prefix) {
  // Seeded once per process, at the first call. The name is only a guess and reserves nothing, so
  // the caller has to create the entry and cope with a clash.
  static std::mt19937_64 random{std::random_device()()};
  return fs::temp_directory_path() / (prefix + std::to_string(random() % 1000000000));
}

}  // namespace

fs::path make_temp_dir(const std::string& prefix) {
  // Creating the folder is itself the test for a free name, so two processes cannot both get the
  // same one. Other errors, such as a directory that may not be written, are retried as well and
  // end in the exception after 100 attempts.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir = random_temp_name(prefix);
    std::error_code ec;
    // False for a name that is already there: another one is tried.
    if (fs::create_directory(dir, ec)) return dir;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

bool make_symlink(const fs::path& target, const fs::path& link) {
  std::error_code error;
  fs::create_symlink(target, link, error);
  return !error;
}

#ifdef _WIN32

std::string console_text(std::string text) {
  std::string lines;
  // Drops a carriage return only when a line feed follows directly, so "a\r\nb\rc" becomes
  // "a\nb\rc" and a lone "\r" stays visible to the test.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return lines;
}

std::string host_path(const fs::path& path) {
  const std::wstring& wide = path.native();
  // WideCharToMultiByte takes a length of 0 as an error, so the empty path is answered here.
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  BOOL lost = FALSE;
  // The first call only measures and the second one converts. As the size is passed explicitly, no
  // terminating null is counted or written. WC_NO_BEST_FIT_CHARS keeps a character the code page
  // lacks from turning into a lookalike; it sets lost instead, and the result is then empty rather
  // than the name of some other file.
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                                         nullptr, &lost);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, text.data(), length, nullptr,
                      &lost);
  return lost ? std::string() : text;
}

void set_env(const char* name, const char* value) { _putenv_s(name, value); }
// An empty value removes the variable.
void unset_env(const char* name) { _putenv_s(name, ""); }

// The Windows C runtime has no stream over memory: a temporary file that is
// deleted when closed stands in.
MemoryStream::MemoryStream() {
  file_ = _wfopen(random_temp_name("repgen-stream-").c_str(), L"w+bD");
}

MemoryStream::~MemoryStream() {
  if (file_) std::fclose(file_);
}

// Reads the temporary file back from its start and leaves the position at the end again, so that
// writing can go on after a call.
std::string MemoryStream::text() {
  std::string text;
  if (!file_) return text;
  std::fflush(file_);
  const long end = std::ftell(file_);
  std::rewind(file_);
  text.resize(static_cast<size_t>(end));
  // Cuts the text to what was really read, should that be less than the position promised.
  text.resize(std::fread(text.data(), 1, text.size(), file_));
  // A stream open for both needs a repositioning between reading and writing; this one also makes
  // the next write append.
  std::fseek(file_, 0, SEEK_END);
  return text;
}

bool open_pipe(std::FILE*& readEnd, std::FILE*& writeEnd) {
  int ends[2];
  // Asks for a pipe buffer of 65536 bytes. A test that writes and reads in one thread has to stay
  // within what the pipe holds, or the write blocks for good.
  if (_pipe(ends, 1 << 16, _O_BINARY) != 0) return false;
  readEnd = _fdopen(ends[0], "rb");
  writeEnd = _fdopen(ends[1], "wb");
  return readEnd && writeEnd;
}

// The body is not run at all here. Tests can look at kProcessLimits before they rely on this
// function or on the limits below.
std::string in_child_process(const std::function<std::string()>&) { return "<no child processes>"; }
void limit_file_size(unsigned long) {}
void lift_file_size_limit() {}
void limit_memory_growth(unsigned long) {}

namespace {

// One argument of a command line as the C runtime splits it again.
std::wstring quoted(const std::wstring& arg) {
  // An empty argument needs its quotes, as it would otherwise vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring text = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them. Before a quote in the argument the run
    // is doubled and one more is added to escape the quote: two backslashes and a quote become
    // five backslashes and a quote.
    text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    text += c;
  }
  text.append(backslashes * 2, L'\\');
  return text + L"\"";
}

HANDLE open_for_child(const fs::path& path) {
  // The TRUE marks the handle as inheritable. Together with the TRUE given to CreateProcessW it
  // lets the child write to the file.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const fs::path& out,
                           const fs::path& err, long long, int) {
  // The arguments are 8-bit texts as a user types them: in the ANSI code
  // page, which the C runtime gives the program's main again.
  std::wstring line;
  for (const std::string& arg : argv) {
    if (!line.empty()) line += L' ';
    line += quoted(host::native_path(arg).wstring());
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = open_for_child(out);
  startup.hStdError = open_for_child(err);
  PROCESS_INFORMATION process{};
  // With no application name given, the program is the first word of the line. CreateProcessW may
  // write into that text, hence data() of a string that is not const. On failure handle_ stays -1,
  // which kill() and wait() check for.
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    handle_ = reinterpret_cast<std::intptr_t>(process.hProcess);
  }
  // The child has handles of its own by now; these are only the parent's.
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
}

ChildProcess::~ChildProcess() {
  if (!waited_) {
    kill();
    wait();
  }
}

void ChildProcess::kill() {
  // The exit code 137 is the same that wait() gives on POSIX for SIGKILL, so tests can compare
  // with kKilledExit on both.
  if (!waited_ && handle_ != -1) TerminateProcess(reinterpret_cast<HANDLE>(handle_), kKilledExit);
}

void ChildProcess::signal(int) { kill(); }

int ChildProcess::wait() {
  if (waited_) return exit_;
  // Set before anything else, because the handle is closed below and must not be used or closed a
  // second time. Later calls get the kept exit code.
  waited_ = true;
  if (handle_ == -1) return exit_;
  const HANDLE process = reinterpret_cast<HANDLE>(handle_);
  DWORD code = 0;
  if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code))
    exit_ = static_cast<int>(code);
  CloseHandle(process);
  return exit_;
}

bool running_as_root() { return false; }

bool process_running(long long id) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (!process) return false;
  // A process object can outlive its process while someone holds a handle to it, so opening it
  // proves nothing. A wait of no length times out only while the process still runs.
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

void set_file_mode(const fs::path&, unsigned) {}
unsigned file_mode(const fs::path&) { return 0; }
unsigned set_file_mask(unsigned) { return 0; }

std::optional<fs::path> mount_small_disk(const fs::path& dir, std::uintmax_t) {
  const char* disk = std::getenv("REPGEN_TEST_SMALL_DISK");
  if (!disk || !*disk) return std::nullopt;
  std::error_code error;
  // Only the last part of dir is used, and unmount_small_disk builds the same path from it, so
  // both must be given the same dir. A folder that is already there counts as failure.
  const fs::path folder = fs::path(disk) / dir.filename();
  if (!fs::create_directory(folder, error)) return std::nullopt;
  return folder;
}

void unmount_small_disk(const fs::path& dir) {
  const char* disk = std::getenv("REPGEN_TEST_SMALL_DISK");
  if (!disk || !*disk) return;
  std::error_code ignored;
  fs::remove_all(fs::path(disk) / dir.filename(), ignored);
}

#else

std::string console_text(std::string text) { return text; }

std::string host_path(const fs::path& path) { return path.native(); }

void set_env(const char* name, const char* value) { setenv(name, value, 1); }
void unset_env(const char* name) { unsetenv(name); }

// The stream stores the address and length of its memory in buffer_ and size_ whenever it is
// flushed or closed. It keeps pointers to these members, so the object must not move.
MemoryStream::MemoryStream() : file_(open_memstream(&buffer_, &size_)) {}

MemoryStream::~MemoryStream() {
  if (file_) std::fclose(file_);
  // The memory belongs to the caller of open_memstream. It is freed after fclose, which may still
  // write to it and change buffer_.
  std::free(buffer_);
}

std::string MemoryStream::text() {
  if (!file_) return std::string();
  // Without the flush buffer_ and size_ would lag behind what was written. The length is passed
  // on, so null bytes in the text survive.
  std::fflush(file_);
  return std::string(buffer_ ? buffer_ : "", size_);
}

bool open_pipe(std::FILE*& readEnd, std::FILE*& writeEnd) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  readEnd = fdopen(ends[0], "rb");
  writeEnd = fdopen(ends[1], "wb");
  return readEnd && writeEnd;
}

std::string in_child_process(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "<no pipe>";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const std::string text = body();
    ssize_t written = write(pipeEnds[1], text.data(), text.size());
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be written twice. A short write counts as failure.
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  // The read below ends only when no write end is open any more, the parent's own included.
  close(pipeEnds[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  // Waited for after reading, since a child with more text than the pipe holds cannot end until
  // someone reads it.
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += " <child failed>";
  return text;
}

void limit_file_size(unsigned long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered; the hard one stays, so that lift_file_size_limit can raise it
  // again without privileges.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

void lift_file_size_limit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const fs::path& out,
                           const fs::path& err, long long fileSizeLimit, int user) {
  // execv wants pointers to writable text and a null pointer at the end. They point into args,
  // which therefore has to stay unchanged until the fork.
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  // The files are there before the child runs, so that a child killed at
  // once has left empty output rather than none.
  const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = fork();
  if (pid == 0) {
    // The copies made by dup2 lose the close-on-exec flag, while the original descriptors close
    // when the program starts.
    dup2(outFile, 1);
    dup2(errFile, 2);
    if (fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (user >= 0 && (setgid(static_cast<gid_t>(user)) != 0 || setuid(static_cast<uid_t>(user)) != 0))
      _exit(126);
    // Returns only on failure, which wait() then reports as 127; a failed change of user gives
    // 126. There is no search through PATH, so the first argument must be a path.
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  if (outFile >= 0) close(outFile);
  if (errFile >= 0) close(errFile);
  handle_ = pid;
}

ChildProcess::~ChildProcess() {
  if (!waited_) {
    kill();
    wait();
  }
}

void ChildProcess::kill() { signal(SIGKILL); }

void ChildProcess::signal(int number) {
  // After a failed fork handle_ is -1, which kill() would take as every process it may signal.
  // Once waited for, the pid may already belong to another process.
  if (!waited_ && handle_ > 0) ::kill(static_cast<pid_t>(handle_), number);
}

int ChildProcess::wait() {
  if (waited_) return exit_;
  waited_ = true;
  int status = 0;
  const pid_t pid = static_cast<pid_t>(handle_);
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exit_;
}

bool running_as_root() { return geteuid() == 0; }

bool process_running(long long id) {
  // Signal 0 sends nothing and only asks whether the process can be signalled.
  if (::kill(static_cast<pid_t>(id), 0) != 0) return false;
  // A process that ended and waits for its parent to take its status (or
  // for a parent that is gone, to be taken by another) is a zombie ("Z").
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The line reads like "12 (name) S ...", and the name may itself hold brackets, so the last ")"
  // marks its end. With no such line the answer of kill() stands.
  const std::size_t name = line.rfind(')');
  return name == std::string::npos || line.compare(name, 3, ") Z") != 0;
}

void set_file_mode(const fs::path& path, unsigned mode) { chmod(path.c_str(), mode); }

unsigned file_mode(const fs::path& path) {
  // Zeroed, so a path that cannot be examined gives 0. The mask below drops the file type: 0100644
  // becomes 0644.
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

unsigned set_file_mask(unsigned mask) { return umask(mask); }

std::optional<fs::path> mount_small_disk(const fs::path& dir, std::uintmax_t bytes) {
  const std::string size = "size=" + std::to_string(bytes);
  if (::mount("repgen-test", dir.c_str(), "tmpfs", 0, size.c_str()) != 0) return std::nullopt;
  return dir;
}

// MNT_DETACH takes the mount out of the tree at once, even while files on it are still open.
void unmount_small_disk(const fs::path& dir) { ::umount2(dir.c_str(), MNT_DETACH); }

void limit_memory_growth(unsigned long bytes) {
  // The first number in statm is the whole address space in pages, the same quantity that
  // RLIMIT_AS bounds. Both limits are set, so unlike the file size this one is meant for a process
  // that will end soon, such as in_child_process makes.
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit limit{now + bytes, now + bytes};
  setrlimit(RLIMIT_AS, &limit);
}

#endif

}  // namespace testing_support
