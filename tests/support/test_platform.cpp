#include "support/test_platform.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#endif

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// A name in the system's temporary directory that is unlikely to be taken.
fs::path random_temp_name(const std::string& prefix) {
  static std::mt19937_64 random{std::random_device()()};
  return fs::temp_directory_path() / (prefix + std::to_string(random() % 1000000000));
}

}  // namespace

fs::path make_temp_dir(const std::string& prefix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir = random_temp_name(prefix);
    std::error_code ec;
    // False for a name that is already there: another one is tried.
    if (fs::create_directory(dir, ec)) return dir;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

#ifdef _WIN32

std::string host_path(const fs::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  BOOL lost = FALSE;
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

std::string MemoryStream::text() {
  std::string text;
  if (!file_) return text;
  std::fflush(file_);
  const long end = std::ftell(file_);
  std::rewind(file_);
  text.resize(static_cast<size_t>(end));
  text.resize(std::fread(text.data(), 1, text.size(), file_));
  std::fseek(file_, 0, SEEK_END);
  return text;
}

bool open_pipe(std::FILE*& readEnd, std::FILE*& writeEnd) {
  int ends[2];
  if (_pipe(ends, 1 << 16, _O_BINARY) != 0) return false;
  readEnd = _fdopen(ends[0], "rb");
  writeEnd = _fdopen(ends[1], "wb");
  return readEnd && writeEnd;
}

std::string in_child_process(const std::function<std::string()>&) { return "<no child processes>"; }
void limit_file_size(unsigned long) {}
void limit_memory_growth(unsigned long) {}

#else

std::string host_path(const fs::path& path) { return path.native(); }

void set_env(const char* name, const char* value) { setenv(name, value, 1); }
void unset_env(const char* name) { unsetenv(name); }

MemoryStream::MemoryStream() : file_(open_memstream(&buffer_, &size_)) {}

MemoryStream::~MemoryStream() {
  if (file_) std::fclose(file_);
  std::free(buffer_);
}

std::string MemoryStream::text() {
  if (!file_) return std::string();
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
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += " <child failed>";
  return text;
}

void limit_file_size(unsigned long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

void limit_memory_growth(unsigned long bytes) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit limit{now + bytes, now + bytes};
  setrlimit(RLIMIT_AS, &limit);
}

#endif

}  // namespace testing_support
