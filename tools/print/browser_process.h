// Headless Chromium in a process of its own, spoken to over a pipe. Every
// call of the operating system that printing a PDF needs is behind this
// header: finding the program, the browser's process and its pipe, and a
// private folder for its profile.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace repgen::cli {

// The program called name in a folder of the PATH, if there is one.
std::optional<std::filesystem::path> find_program_on_path(const std::string& name);

// Whether this process runs as root, where Chromium's sandbox cannot start.
bool running_as_root();

// A new empty folder that only this user can enter, in the temporary folder,
// named prefix and then letters or digits of its own. Throws
// std::runtime_error with the reason when it cannot be made.
std::filesystem::path make_private_folder(const std::string& prefix);

// Whether standard error is a terminal, where a person watches.
bool standard_error_is_terminal();

// Runs program with args (args[0] is not the program: it is added), without
// a shell, its standard output and error into output, and waits for it.
// Returns its exit status, or -1 when a signal ended it. Throws
// std::runtime_error with the reason when it cannot be started.
int run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& output);

// A browser started with a pipe for its remote debugging messages (the
// browser reads them from its descriptor 3 and writes to its descriptor 4,
// each message ended by a zero byte). Its standard output and error go to
// a log file; it reads nothing else from this process.
class BrowserProcess {
public:
  // Starts program with args (args[0] is not the program: it is added),
  // without a shell. Throws std::runtime_error with the reason.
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
  int pid_ = -1;
  int pipe_ = -1;
  std::string pending_;  // received bytes after the last whole message
  bool timedOut_ = false;
};

}  // namespace repgen::cli
