#include "support/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "host/messages.h"
#include "project/project.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "repgen-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const { return (path_ / name).string(); }

ChangeDir::ChangeDir(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
ChangeDir::~ChangeDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

void write_file(const std::string& path, std::string_view content) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!f) ADD_FAILURE() << "cannot write " << path;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return "<missing>";
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool file_exists(const std::string& path) { return fs::exists(path); }

KeptVariable::KeptVariable(const char* name) : name_(name) {
  if (const char* value = std::getenv(name)) value_ = value;
}

KeptVariable::~KeptVariable() {
  if (value_)
    setenv(name_, value_->c_str(), 1);
  else
    unsetenv(name_);
}

CapturedOutput::CapturedOutput()
    : file_(open_memstream(&buffer_, &size_)), out_(file_) {}

CapturedOutput::~CapturedOutput() {
  out_.flush();
  if (file_) std::fclose(file_);
  std::free(buffer_);
}

std::string CapturedOutput::text() {
  out_.flush();
  std::fflush(file_);
  return std::string(buffer_ ? buffer_ : "", size_);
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
MessageCapture::~MessageCapture() { host::set_message_handler(nullptr, nullptr); }

}  // namespace testing_support
