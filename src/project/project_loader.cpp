// Loading a project: read the file in chunks, build a new project from it,
// and put that in force only when all of it was read.
#include "project/project_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/native_path.h"
#include "host/messages.h"
#include "project/loaded_project.h"
#include "project/project_json.h"

namespace host {

namespace {

std::string& last_error() {
  static std::string error;
  return error;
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
  if (path.empty()) return install(nullptr, "no project file given");
  std::string error;
  std::FILE* file = nullptr;
  std::unique_ptr<Project> project;
  // Opening the file takes memory too where its path is converted for the
  // file system (on Windows), so a lack of memory there is said as one while
  // reading is.
  try {
    file = open_file(path, "r");
    if (!file) return install(nullptr, path + ": cannot be read: " + std::strerror(errno));
    project = project_from_json(file, path, error);
  } catch (const std::bad_alloc&) {
    // The project in force stays; so does the memory to say why.
    if (file) std::fclose(file);
    project.reset();
    const std::string message = path + ": not enough memory to load it";
    m_printf(message);
    return install(nullptr, message);
  } catch (...) {
    if (file) std::fclose(file);
    throw;
  }
  std::fclose(file);
  return install(std::move(project), error);
}

bool load_project_text(std::string_view json, std::string_view source) {
  std::string error;
  return install(project_from_json(json, source, error), error);
}

const std::string& last_load_error() { return last_error(); }

const ReportObject& loaded_report_object() { return current_project().report; }

std::vector<StoreSummary> loaded_stores() {
  std::vector<StoreSummary> stores;
  for (const Store& store : current_project().stores)
    stores.push_back({std::string(store.name), store.objects.size()});
  return stores;
}

void reset_host() {
  replace_project(std::make_unique<Project>());
  last_error().clear();
}

}  // namespace host
