/*
 * Holds the helpers that set up a test's surroundings and put them back: most are objects that
 * change something in the constructor and undo it in the destructor. They therefore depend on the
 * order of declaration, as later objects are undone first. Failures to write a file or load a
 * project are recorded with ADD_FAILURE, which marks the test as failed but lets it run on.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "host/messages.h"
#include "project/project_loader.h"
#include "support/test_platform.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() : path_(make_temp_dir("repgen-test-")) {}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const { return (path_ / name).string(); }

// The old folder is read before the body changes it. When entering a TempDir, declare the
// ChangeDir after it, so that the process has left the folder before it is removed.
ChangeDir::ChangeDir(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
ChangeDir::~ChangeDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

void write_file(const std::filesystem::path& path, std::string_view content) {
  // Binary mode keeps line feeds as they are on Windows too, so tests can compare bytes.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!f) ADD_FAILURE() << "cannot write " << path.string();
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return "<missing>";
  std::ostringstream s;
  // An empty file sets the fail bit of s, but str() still gives the empty text, which stays
  // distinct from "<missing>".
  s << f.rdbuf();
  return s.str();
}

bool file_exists(const std::string& path) { return fs::exists(path); }

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

KeptVariable::KeptVariable(const char* name) : name_(name) {
  // The value is copied, as the pointer from getenv may not survive a later change. An unset
  // variable leaves value_ empty and is removed again at the end.
  if (const char* value = std::getenv(name)) value_ = value;
}

KeptVariable::~KeptVariable() {
  if (value_)
    set_env(name_, value_->c_str());
  else
    unset_env(name_);
}

CapturedOutput::CapturedOutput() : out_(stream_.file()) {}

CapturedOutput::~CapturedOutput() { out_.flush(); }

std::string CapturedOutput::text() {
  // Two buffers lie between a report and its text: out_ is flushed here, the stream by
  // MemoryStream::text().
  out_.flush();
  return stream_.text();
}

void load_project(std::string_view json) {
  if (!host::load_project_text(json, "test project"))
    ADD_FAILURE() << "project did not load: " << host::last_load_error();
}

ListOf::ListOf(std::initializer_list<std::string_view> texts) : list_(host::list2_create()) {
  for (auto t : texts) host::list2_append_to_end(list_, t, 0);
}
ListOf::ListOf(const std::vector<std::string>& texts) : list_(host::list2_create()) {
  for (auto& t : texts) host::list2_append_to_end(list_, t, 0);
}
ListOf::~ListOf() { host::list2_delete(list_); }

std::vector<std::string> entries(const host::List* list) {
  std::vector<std::string> out;
  for (int i = 0; i < host::list2_length(list); ++i) {
    const char* t = host::list2_get_item(list, i, nullptr);
    // A null item is spelled out, so a test can tell it from an empty text.
    out.push_back(t ? t : "<null>");
  }
  return out;
}

namespace {
void collect(const char* text, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(text);
}
}  // namespace

MessageCapture::MessageCapture() { host::set_message_handler(collect, &messages_); }
// Sets no handler rather than the one from before, so captures must not overlap. It has to happen,
// since the handler holds a pointer to messages_.
MessageCapture::~MessageCapture() { host::set_message_handler(nullptr, nullptr); }

}  // namespace testing_support
