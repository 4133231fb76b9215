// Loading a project: read the file whole, build a new project from it, and
// put that in force only when all of it was read.
#include "host/project.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/file_reading.h"
#include "host/loaded_project.h"
#include "host/project_reader.h"

namespace host {

namespace {

std::string& last_error() {
  static std::string error;
  return error;
}

// The whole file into text; false with error set when it cannot be read.
bool read_whole_file(const std::string& path, std::string& text, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  const bool failed = !read_rest(file, text);
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    error = path + ": cannot be read: " + std::strerror(reason);
    return false;
  }
  return true;
}

bool install(std::unique_ptr<Project> project, const std::string& error) {
  if (!project) {
    last_error() = error;
    return false;
  }
  replace_project(std::move(project));
  last_error().clear();
  return true;
}

}  // namespace

bool load_project(const std::string& path) {
  std::string text, error;
  if (!read_whole_file(path, text, error)) return install(nullptr, error);
  return install(read_project(text, path, error), error);
}

bool load_project_text(std::string_view json, std::string_view source) {
  std::string error;
  return install(read_project(json, source, error), error);
}

const std::string& last_load_error() { return last_error(); }

void reset_host() {
  replace_project(std::make_unique<Project>());
  last_error().clear();
}

}  // namespace host
