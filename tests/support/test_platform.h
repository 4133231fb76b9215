// What the tests need of the operating system, the same on POSIX and
// Windows: temporary folders, environment variables, streams over memory and
// pipes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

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
// In the calling process: memory for at most bytes more than it uses now.
void limit_memory_growth(unsigned long bytes);

}  // namespace testing_support
