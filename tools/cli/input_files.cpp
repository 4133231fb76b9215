#include "cli/input_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "base/closest_words.h"
#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "host/object_store.h"
#include "project/project_loader.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;

namespace {

Failure cannot_read(const std::filesystem::path& file, const std::string& reason) {
  return Failure(kBadInput, host::path_text(file) + ": cannot be read: " + reason);
}

// "; did you mean ...?" with at most three of the project's stores within a
// few edits of the name given (letter case aside), nearest first; else where
// to find the names.
std::string nearest_stores(const std::string& given) {
  std::vector<host::Nearness> candidates;
  for (const host::StoreSummary& store : host::loaded_stores())
    candidates.push_back({store.name, host::edit_distance(given, store.name, true)});
  const std::vector<std::string> near =
      host::nearest(std::move(candidates), host::slip_limit(given.size()), 3);
  if (near.empty()) return "; repgen stores lists the stores of the project";
  return "; did you mean " + host::quoted_choices(near) + "?";
}

}  // namespace

void load_project_file(const std::filesystem::path& project) {
  if (!host::load_project(host::path_text(project)))
    throw Failure(kBadInput, host::last_load_error());
}

void require_readable_file(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) throw cannot_read(file, "it is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw cannot_read(file, std::strerror(errno));
}

void require_folder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  throw cannot_read(folder, std::filesystem::exists(folder, error) ? "it is not a folder"
                                                                  : "no such folder");
}

void require_store(const std::filesystem::path& project, const std::string& store,
                   const std::string& role) {
  if (!host::_ov_ld_31(store))
    throw Failure(kBadInput, host::path_text(project) + ": there is no store \"" + store +
                                      "\" (" + role + ")" + nearest_stores(store));
}

std::string absolute_path(const std::filesystem::path& path) {
  return host::path_text(std::filesystem::absolute(path).lexically_normal());
}

std::string items_end_line(const std::filesystem::path& templatePath) {
  const std::string path = host::path_text(templatePath);
  CReportTemplate reportTemplate(path.c_str());
  read_template_file(reportTemplate);
  return reportTemplate.ItEndLine();
}

void read_template_file(CReportTemplate& reportTemplate, std::vector<TemplateLineTrace>* trace) {
  const std::filesystem::path path = host::native_path(
      reportTemplate.TemplatePath.Assigned() ? reportTemplate.TemplatePath.Str() : "");
  require_readable_file(path);
  // Only the record is wanted here, not the heading the template writes: a
  // null output drops it. A scratch file would be made by the C library,
  // which on Windows makes it at the root of the drive, where a user may
  // not write and where two runs at once can meet under one name.
  ReportOutput heading(nullptr);
  if (!rep_gen_read_template(reportTemplate, heading, trace)) throw cannot_read(path, "read error");
}

}  // namespace repgen::cli
