// Headless Chromium in a process of its own, spoken to over a pipe. Every
// call of the operating system that printing a PDF needs is behind this
// header: finding the program, the browser's process and its pipe, and a
// private folder for its profile. browser_process.cpp is the POSIX side,
// browser_process_windows.cpp the Windows one.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace repgen::print {

// The browser installed where this system's browsers are installed: on
// POSIX "chromium" on the PATH; on Windows Microsoft Edge or Google Chrome,
// found through the registry's App Paths, then in the Program Files folders
// and the user's own programs folder.
std::optional<std::filesystem::path> find_installed_browser();

// What to install when there is none, in this system's words, and the same
// for --help.
extern const char* const kInstallBrowser;
extern const char* const kBrowserForHelp;

// qpdf, which writes the PDF's information: on POSIX "qpdf" on the PATH.
// Windows has none to find: a PDF printed there keeps the browser's
// information.
std::optional<std::filesystem::path> find_installed_qpdf();

// What to install when there is no qpdf; null where the print goes without.
extern const char* const kInstallQpdf;

// Whether this process runs as root, where Chromium's sandbox cannot start.
bool running_as_root();

// A new empty folder that only this user can enter, in the temporary folder,
// named prefix and then letters or digits of its own. Throws
// Failure (kFailed) with the reason when it cannot be made.
std::filesystem::path make_private_folder(const std::string& prefix);

// Whether standard error is a terminal, where a person watches.
bool standard_error_is_terminal();

// The memory in bytes that programs may still take without the system
// running short, or nothing when the system does not say.
std::optional<std::uint64_t> available_memory();

// Runs program with args (args[0] is not the program: it is added), without
// a shell, its standard output and error into output, and waits for it.
// Returns its exit status, or -1 when a signal ended it. Throws
// Failure (kFailed) with the reason when it cannot be started.
int run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& output);

// A browser started with a pipe for its remote debugging messages (the
// browser reads them from its descriptor 3 and writes to its descriptor 4,
// each message ended by a zero byte; on Windows these are the descriptors of
// its C library, handed to it with the process as that library takes them).
// Its standard output and error go to a log file; it reads nothing else
// from this process.
class BrowserProcess {
public:
  // Starts program with args (args[0] is not the program: it is added),
  // without a shell. Throws Failure (kFailed) with the reason.
  BrowserProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& log);
  // Ends the browser if it is still running (see finish).
  ~BrowserProcess();
  BrowserProcess(const BrowserProcess&) = delete;
  BrowserProcess& operator=(const BrowserProcess&) = delete;

  // Sends one message; false when the browser is gone.
  bool send(std::string_view message);
  // The next message; nothing when the browser closed its pipe or is gone,
  // or when no whole message came by deadline (timed_out() then says so).
  std::optional<std::string> receive(std::chrono::steady_clock::time_point deadline);
  bool timed_out() const { return timedOut_; }
  // Closes the pipe, which tells the browser to quit, and waits for it a few
  // seconds before killing it (at once, when it let a deadline pass: it is
  // wedged). Returns whether it exited of itself with status 0.
  bool finish();

private:
#ifdef _WIN32
  // Handles: the process, the job that ends it with every process it
  // started, and the pipe's two ends.
  void* process_ = nullptr;
  void* job_ = nullptr;
  void* toBrowser_ = nullptr;
  void* fromBrowser_ = nullptr;
#else
  int pid_ = -1;
  int pipe_ = -1;
#endif
  std::string pending_;  // received bytes after the last whole message
  bool timedOut_ = false;
};

}  // namespace repgen::print
