// What the tests need of the operating system, the same on POSIX and
// Windows: temporary folders, environment variables, streams over memory and
// pipes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A new folder whose name begins with prefix, in the system's temporary
// directory; throws when none can be made.
std::filesystem::path make_temp_dir(const std::string& prefix);

// The path as a host gives it to the library: an 8-bit text, on Windows in
// the ANSI code page. Empty when the code page cannot spell it.
std::string host_path(const std::filesystem::path& path);

// Sets or removes a variable of the process's environment.
void set_env(const char* name, const char* value);
void unset_env(const char* name);
// Whether a variable can hold the empty text: the Windows C runtime removes a
// variable that is set to "".
#ifdef _WIN32
constexpr bool kEmptyEnvironmentValues = false;
#else
constexpr bool kEmptyEnvironmentValues = true;
#endif

// A stream that keeps what is written to it, to be read back by text().
class MemoryStream {
public:
  MemoryStream();
  ~MemoryStream();
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  std::FILE* file() const { return file_; }
  std::string text();

private:
  std::FILE* file_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

// Both ends of a pipe as binary streams; false when there is no pipe.
bool open_pipe(std::FILE*& readEnd, std::FILE*& writeEnd);

// Child processes under resource limits, for write failures and memory
// shortage: POSIX has them, Windows has neither fork nor such limits.
#ifdef _WIN32
constexpr bool kProcessLimits = false;
#else
constexpr bool kProcessLimits = true;
#endif

// Runs body in a child process and gives back the text it returned, with
// " <child failed>" added when the child did not end well.
std::string in_child_process(const std::function<std::string()>& body);
// In the calling process: files grow to at most bytes, and writing past that
// fails instead of ending the process.
void limit_file_size(unsigned long bytes);
// Takes that limit away again.
void lift_file_size_limit();
// In the calling process: memory for at most bytes more than it uses now.
void limit_memory_growth(unsigned long bytes);

inline constexpr int kKilledExit = 128 + 9;

// A program run in a process of its own, its standard output and error into
// files; killed (SIGKILL, or TerminateProcess) when not waited for.
class ChildProcess {
public:
  // fileSizeLimit: bytes (POSIX only); none when negative. user: the user id
  // to run as (POSIX only); none when negative.
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err, long long fileSizeLimit = -1, int user = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void kill();
  // Sends it the signal (POSIX only: elsewhere it is stopped as kill() does).
  void signal(int number);
  // The exit code; 128 + the signal for a process stopped by one, and so
  // kKilledExit for a kill; -1 when it did not start.
  int wait();

private:
  std::intptr_t handle_ = -1;
  bool waited_ = false;
  int exit_ = -1;
};

// What a program wrote to its standard output or error, with the line ends
// of a Windows console ("\r\n") back to line feeds.
std::string console_text(std::string text);

// Makes a symbolic link; false where none can be made (the C++ library for
// Windows makes none).
bool make_symlink(const std::filesystem::path& target, const std::filesystem::path& link);

// Whether the process with this id (a pid, or a Windows process id) is
// running; one that has ended but not been waited for is not.
bool process_running(long long id);

// Whether the tests run as the superuser, who may write anywhere (never on
// Windows, where permissions are not POSIX's).
bool running_as_root();

// File permissions of POSIX: mode bits and the mask of new files. Windows
// has neither; there these do nothing and file_mode gives 0.
#ifdef _WIN32
constexpr bool kFileModes = false;
#else
constexpr bool kFileModes = true;
#endif
void set_file_mode(const std::filesystem::path& path, unsigned mode);
unsigned file_mode(const std::filesystem::path& path);
// Sets the mask and gives the one before.
unsigned set_file_mask(unsigned mask);

// A folder on a small disk of its own, with dir as its mount point: a tmpfs
// of the given size mounted there (POSIX, when the tests may mount), or on
// Windows a new folder in the one that REPGEN_TEST_SMALL_DISK names (made
// by scripts/test-windows). Empty when there is none.
std::optional<std::filesystem::path> mount_small_disk(const std::filesystem::path& dir,
                                                      std::uintmax_t bytes);
void unmount_small_disk(const std::filesystem::path& dir);

}  // namespace testing_support
