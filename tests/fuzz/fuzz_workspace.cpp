/*
 * Gives a fuzz target its private folder and the file helpers that work in it. Each helper builds
 * its path from workspace(), so whichever is called first makes the folder and changes into it.
 * Failing to write a file or make a folder aborts the process, while reading, asking and removing
 * let a failure pass quietly.
 */
#include "fuzz_workspace.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

// Held on the heap and never freed, so that it outlives the static objects
// that the removal at exit would otherwise race against.
const std::string* folder = nullptr;

void remove_workspace() {
  std::error_code ec;
  // Leaves the folder before it is deleted. Errors go into ec and are ignored, as nothing can be
  // done about them at exit.
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(*folder, ec);
}

const std::string* make_workspace() {
  // mkdtemp writes the final name over the X characters, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "repgen-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("repgen fuzz: cannot make a temporary folder");
    std::abort();
  }
  if (chdir(pattern.c_str()) != 0) {
    std::perror("repgen fuzz: cannot work in the temporary folder");
    std::abort();
  }
  // Must be set before the handler is registered, because remove_workspace reads it.
  folder = new std::string(pattern);
  std::atexit(remove_workspace);
  return folder;
}

}  // namespace

const std::string& workspace() {
  // The static makes the folder once, and later calls return the same path.
  static const std::string* path = make_workspace();
  return *path;
}

void put_file(std::string_view name, std::string_view content) {
  const std::string path = workspace() + "/" + std::string(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(content.data(), 1, content.size(), f) == content.size();
  // Closing writes out buffered bytes and can still fail, so its result counts too.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) {
    std::perror(("repgen fuzz: cannot write " + path).c_str());
    std::abort();
  }
}

std::string file_text(std::string_view name) {
  const std::string path = workspace() + "/" + std::string(name);
  std::string text;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, got);
  std::fclose(f);
  return text;
}

bool has_file(std::string_view name) {
  std::error_code ec;
  return fs::exists(workspace() + "/" + std::string(name), ec);
}

void put_folder(std::string_view name) {
  std::error_code ec;
  fs::create_directories(workspace() + "/" + std::string(name), ec);
  if (ec) {
    std::fprintf(stderr, "repgen fuzz: cannot make %s: %s\n", std::string(name).c_str(),
                 ec.message().c_str());
    std::abort();
  }
}

void drop_file(std::string_view name) {
  std::error_code ec;
  fs::remove(workspace() + "/" + std::string(name), ec);
}

}  // namespace fuzzing
