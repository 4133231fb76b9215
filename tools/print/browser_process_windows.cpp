// The Windows side of running the browser. The browser's message pipe on
// its descriptors 3 and 4 is POSIX's; on Windows the command finds the
// program and makes its folder, but does not start it yet, and says so.
#include <windows.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "base/native_path.h"
#include "print/browser_process.h"

namespace repgen::cli {

namespace fs = std::filesystem;

std::optional<fs::path> find_program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  const std::string folders(path);
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(';', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    for (const char* suffix : {"", ".exe"}) {
      std::error_code error;
      const fs::path candidate = host::native_path(folder) / (name + suffix);
      if (fs::is_regular_file(candidate, error)) return candidate;
    }
  }
  return std::nullopt;
}

// Windows has no root; an administrator's browser starts with its sandbox.
bool running_as_root() { return false; }

// The print does not run on Windows yet, so it has no progress to show.
bool standard_error_is_terminal() { return false; }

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
  throw std::runtime_error("cannot make a folder in the temporary folder");
}

int run_program(const fs::path&, const std::vector<std::string>&, const fs::path&) {
  throw std::runtime_error("this repgen does not yet print PDFs on Windows");
}

BrowserProcess::BrowserProcess(const fs::path&, const std::vector<std::string>&, const fs::path&) {
  throw std::runtime_error("this repgen does not yet print PDFs on Windows");
}

BrowserProcess::~BrowserProcess() = default;

bool BrowserProcess::send(std::string_view) { return false; }

std::optional<std::string> BrowserProcess::receive(std::chrono::steady_clock::time_point) {
  return std::nullopt;
}

bool BrowserProcess::finish() { return false; }

}  // namespace repgen::cli
