// Small helpers shared by the tests: temporary folders, files, captured
// report output and projects given as JSON text.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_list.h"
#include "support/test_platform.h"
#include "template/report_output.h"

namespace testing_support {

// A fresh folder under the system's temporary directory, removed with all it
// holds when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // path() / name, as a string.
  std::string file(std::string_view name) const;

private:
  std::filesystem::path path_;
};

// Makes the process work in a folder for the life of the object.
class ChangeDir {
public:
  explicit ChangeDir(const std::filesystem::path& dir);
  ~ChangeDir();

private:
  std::filesystem::path previous_;
};

void write_file(const std::filesystem::path& path, std::string_view content);
// The whole file; "<missing>" when it cannot be read.
std::string read_file(const std::filesystem::path& path);
bool file_exists(const std::string& path);
// The names of the entries of a folder.
std::set<std::string> files_in(const std::filesystem::path& dir);

// Puts an environment variable back as it was when the object goes.
class KeptVariable {
public:
  explicit KeptVariable(const char* name);
  ~KeptVariable();
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

private:
  const char* name_;
  std::optional<std::string> value_;
};

// A report output over a memory stream; text() gives all written so far.
class CapturedOutput {
public:
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  repgen::ReportOutput& out() { return out_; }
  std::FILE* file() { return stream_.file(); }
  std::string text();

private:
  MemoryStream stream_;
  repgen::ReportOutput out_;
};

// Loads a project from JSON text; fails the test with the loader's message
// when it does not load.
void load_project(std::string_view json);

// A host list made from texts (owned by the object).
class ListOf {
public:
  ListOf(std::initializer_list<std::string_view> texts);
  explicit ListOf(const std::vector<std::string>& texts);
  ~ListOf();
  ListOf(const ListOf&) = delete;
  ListOf& operator=(const ListOf&) = delete;
  host::List* get() const { return list_; }
  operator host::List*() const { return list_; }

private:
  host::List* list_;
};

// The texts of a list, in order.
std::vector<std::string> entries(const host::List* list);

// Collects the messages shown to the user while it lives.
class MessageCapture {
public:
  MessageCapture();
  ~MessageCapture();
  const std::vector<std::string>& messages() const { return messages_; }

private:
  std::vector<std::string> messages_;
};

}  // namespace testing_support
