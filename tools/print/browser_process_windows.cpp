// The Windows side of running the browser. Chromium's --remote-debugging-pipe
// reads and writes the descriptors 3 and 4 of its C library; a Windows
// program gets descriptors beyond the standard three from the table of
// inherited handles that its parent hands over in the startup information
// (the reserved fields that the C library reads when the program starts).
// So the pipe's ends are inheritable handles, named in that table, and the
// browser is started with handles inherited. It runs in a job that ends it,
// with every process it started, when this process ends or lets it go, so
// that a killed print leaves no browser behind.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "print/browser_process.h"

namespace repgen::print {

using files::Failure;
using files::kFailed;

namespace fs = std::filesystem;

const char* const kInstallBrowser =
    "no Microsoft Edge or Google Chrome was found: install one of them, or set REPGEN_CHROMIUM "
    "to the program of a browser built on Chromium (msedge.exe or chrome.exe)";
const char* const kBrowserForHelp =
    "headless Microsoft Edge or Google Chrome (or the program in REPGEN_CHROMIUM)";

namespace {

Failure system_error(const std::string& what) {
  return Failure(kFailed, what + ": " + files::os::last_failure());
}

std::optional<fs::path> existing_program(const fs::path& path) {
  std::error_code error;
  if (!path.empty() && fs::is_regular_file(path, error)) return path;
  return std::nullopt;
}

// The program that the registry's App Paths gives for name, in the user's
// own settings or the machine's.
std::optional<fs::path> app_path(const wchar_t* name) {
  const std::wstring key =
      std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + name;
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    wchar_t value[MAX_PATH * 2];
    DWORD size = sizeof value;
    // A value of REG_EXPAND_SZ comes with its variables expanded.
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
      continue;
    std::wstring program(value);
    // The value may be quoted.
    if (program.size() >= 2 && program.front() == L'"' && program.back() == L'"')
      program = program.substr(1, program.size() - 2);
    if (std::optional<fs::path> found = existing_program(fs::path(program))) return found;
  }
  return std::nullopt;
}

// The folder an environment variable names, if it is set.
std::optional<fs::path> folder_of(const wchar_t* variable) {
  wchar_t value[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableW(variable, value, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) return std::nullopt;
  return fs::path(std::wstring(value, length));
}

// Arguments as the C library of the program started splits its command
// line: an argument with a space, a tab or a quote is quoted, its quotes
// escaped, and the backslashes before a quote (or the closing one) doubled.
std::wstring command_line(const std::vector<std::wstring>& args) {
  std::wstring line;
  for (const std::wstring& arg : args) {
    if (!line.empty()) line += L' ';
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
      line += arg;
      continue;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

std::wstring wide_text(const std::string& text) { return host::native_path(text).wstring(); }

// A handle, closed when the object goes.
class Handle {
public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() {
    if (handle_) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  HANDLE release() { return std::exchange(handle_, nullptr); }

private:
  HANDLE handle_ = nullptr;
};

// The table of inherited descriptors that the C library of a program
// started reads from the startup information: their count, a byte of flags
// for each, then each one's handle, packed.
std::string descriptor_table(const std::vector<std::pair<HANDLE, unsigned char>>& descriptors) {
  const int count = static_cast<int>(descriptors.size());
  std::string table(sizeof count + descriptors.size() * (1 + sizeof(HANDLE)), '\0');
  std::memcpy(table.data(), &count, sizeof count);
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    table[sizeof count + i] = static_cast<char>(descriptors[i].second);
    std::memcpy(table.data() + sizeof count + descriptors.size() + i * sizeof(HANDLE),
                &descriptors[i].first, sizeof(HANDLE));
  }
  return table;
}

// The flags of that table: open, a pipe, a device.
constexpr unsigned char kOpen = 0x01;
constexpr unsigned char kPipe = 0x08;
constexpr unsigned char kDevice = 0x40;
// How much a pipe holds before a writer waits.
constexpr DWORD kPipeSize = 1 << 20;

}  // namespace

std::optional<fs::path> find_installed_browser() {
  for (const wchar_t* name : {L"msedge.exe", L"chrome.exe"})
    if (std::optional<fs::path> found = app_path(name)) return found;
  const fs::path edge = fs::path(L"Microsoft") / L"Edge" / L"Application" / L"msedge.exe";
  const fs::path chrome = fs::path(L"Google") / L"Chrome" / L"Application" / L"chrome.exe";
  for (const fs::path& program : {edge, chrome})
    for (const wchar_t* folder : {L"ProgramFiles(x86)", L"ProgramFiles", L"LOCALAPPDATA"})
      if (const std::optional<fs::path> base = folder_of(folder))
        if (std::optional<fs::path> found = existing_program(*base / program)) return found;
  return std::nullopt;
}

// Windows has no root; an administrator's browser starts with its sandbox.
bool running_as_root() { return false; }

// The progress line redraws itself with terminal escapes, which a Windows
// console shows only when asked to: a print there shows none.
bool standard_error_is_terminal() { return false; }

std::optional<std::uint64_t> available_memory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
  return status.ullAvailPhys;
}

fs::path make_private_folder(const std::string& prefix) {
  static std::mt19937_64 random{std::random_device()() ^ GetCurrentProcessId()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error) / (prefix + std::to_string(random()));
    if (error) break;
    // A folder made here inherits the permissions of the user's own
    // temporary folder, which only that user may enter.
    if (fs::create_directory(folder, error)) return folder;
  }
  throw Failure(kFailed, "cannot make a folder in the temporary folder");
}

const char* const kInstallQpdf = nullptr;

std::optional<fs::path> find_installed_qpdf() { return std::nullopt; }

int run_program(const fs::path&, const std::vector<std::string>&, const fs::path&) {
  throw Failure(kFailed, "this repgen runs no qpdf on Windows");
}

BrowserProcess::BrowserProcess(const fs::path& program, const std::vector<std::string>& args,
                               const fs::path& log) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // Two pipes: the browser reads the first and writes the second. Only the
  // browser's ends are inherited.
  Handle browserReads, toBrowser, fromBrowser, browserWrites;
  if (!CreatePipe(browserReads.out(), toBrowser.out(), &inherited, kPipeSize) ||
      !CreatePipe(fromBrowser.out(), browserWrites.out(), &inherited, kPipeSize) ||
      !SetHandleInformation(toBrowser.get(), HANDLE_FLAG_INHERIT, 0) ||
      !SetHandleInformation(fromBrowser.get(), HANDLE_FLAG_INHERIT, 0))
    throw system_error("cannot make a pipe for Chromium");
  Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           OPEN_EXISTING, 0, nullptr));
  Handle output(CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!input.get() || !output.get())
    throw system_error("cannot make the log file of Chromium");

  std::string table = descriptor_table({{input.get(), kOpen | kDevice},
                                        {output.get(), kOpen},
                                        {output.get(), kOpen},
                                        {browserReads.get(), kOpen | kPipe},
                                        {browserWrites.get(), kOpen | kPipe}});
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = output.get();
  startup.cbReserved2 = static_cast<WORD>(table.size());
  startup.lpReserved2 = reinterpret_cast<BYTE*>(table.data());

  std::vector<std::wstring> words{program.wstring()};
  for (const std::string& arg : args) words.push_back(wide_text(arg));
  std::wstring line = command_line(words);

  // Started held, so that it is in its job before it can start others.
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
    throw system_error("cannot start " + host::path_text(program));
  Handle process(started.hProcess), thread(started.hThread);
  Handle job(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  const bool inJob = job.get() &&
                     SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                                             sizeof limits) &&
                     AssignProcessToJobObject(job.get(), process.get());
  if (!inJob) {
    const Failure error = system_error("cannot start " + host::path_text(program) +
                                                  " in a job of its own");
    TerminateProcess(process.get(), 1);
    throw error;
  }
  ResumeThread(thread.get());

  process_ = process.release();
  job_ = job.release();
  toBrowser_ = toBrowser.release();
  fromBrowser_ = fromBrowser.release();
}

BrowserProcess::~BrowserProcess() { finish(); }

bool BrowserProcess::send(std::string_view message) {
  std::string framed(message);
  framed.push_back('\0');
  std::string_view rest = framed;
  while (!rest.empty() && toBrowser_) {
    DWORD sent = 0;
    if (!WriteFile(toBrowser_, rest.data(), static_cast<DWORD>(rest.size()), &sent, nullptr) ||
        sent == 0)
      return false;
    rest.remove_prefix(sent);
  }
  return rest.empty();
}

std::optional<std::string> BrowserProcess::receive(std::chrono::steady_clock::time_point deadline) {
  while (fromBrowser_) {
    const std::size_t end = pending_.find('\0');
    if (end != std::string::npos) {
      std::string message = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return message;
    }
    // An anonymous pipe has no waiting with a time limit: what it holds is
    // looked at until something comes, the browser closes it, or the
    // deadline passes.
    DWORD available = 0;
    if (!PeekNamedPipe(fromBrowser_, nullptr, 0, nullptr, &available, nullptr))
      return std::nullopt;  // closed: the browser is gone
    if (available == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        timedOut_ = true;
        return std::nullopt;
      }
      Sleep(5);
      continue;
    }
    char buffer[65536];
    DWORD got = 0;
    if (!ReadFile(fromBrowser_, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr) ||
        got == 0)
      return std::nullopt;
    pending_.append(buffer, got);
  }
  return std::nullopt;
}

bool BrowserProcess::finish() {
  for (void** end : {&toBrowser_, &fromBrowser_}) {
    if (*end) CloseHandle(*end);
    *end = nullptr;
  }
  if (!process_) return false;
  const bool ended = WaitForSingleObject(process_, timedOut_ ? 50 : 10000) == WAIT_OBJECT_0;
  DWORD status = 1;
  if (ended) GetExitCodeProcess(process_, &status);
  // Whatever of the browser is still running ends with its job.
  TerminateJobObject(job_, 1);
  WaitForSingleObject(process_, 10000);
  CloseHandle(job_);
  CloseHandle(process_);
  job_ = nullptr;
  process_ = nullptr;
  return ended && status == 0;
}

}  // namespace repgen::print
