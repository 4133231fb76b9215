#include "cli/input_files.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <cstring>
#include <fstream>
#include <system_error>

#include "base/file_paths.h"
#include "base/native_path.h"
#include "files/failure.h"
#include "files/os_files.h"
#include "host/object_store.h"
#include "files/locked_output.h"
#include "project/project.h"

namespace repgen::cli {

namespace {

Failure cannot_read(const std::filesystem::path& file, const std::string& reason) {
  return Failure(kBadInput, host::path_text(file) + ": cannot be read: " + reason);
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

void require_separate_output(const std::filesystem::path& out,
                             const std::vector<std::filesystem::path>& inputs,
                             const std::string& companion) {
  require_apart(out, inputs, "which the report is made from; choose another --out");
  for (const std::filesystem::path& input : inputs) {
    if (!companion.empty() && host::same_file(companion, host::path_text(input)))
      throw Failure(kBadInput, host::path_text(out) + ": its companion file " + companion +
                                        " is " + host::path_text(input) +
                                        ", which the report is made from; choose another --out");
  }
}

void require_store(const std::filesystem::path& project, const std::string& store,
                   const std::string& role) {
  if (!host::_ov_ld_31(store))
    throw Failure(kBadInput, host::path_text(project) + ": there is no store \"" + store +
                                      "\" (" + role + ")");
}

void require_apart(const std::filesystem::path& output,
                   const std::vector<std::filesystem::path>& others, const std::string& why) {
  for (const std::filesystem::path& other : others)
    if (host::same_file(host::path_text(output), host::path_text(other)) ||
        written_target(output) == written_target(other))
      throw Failure(kBadInput,
                         host::path_text(output) + ": is " + host::path_text(other) + ", " + why);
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
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), &std::fclose);
  if (!sink) throw cannot_read(path, "no room for a scratch file");
  ReportOutput heading(sink.get());
  if (!rep_gen_read_template(reportTemplate, heading, trace)) throw cannot_read(path, "read error");
}

void require_separate_pdf(const PdfChoice& choice,
                          const std::vector<std::filesystem::path>& others) {
  if (!choice.file) return;
  require_apart(*choice.file, others, "which the report is made from; choose another --pdf");
}

void require_finished_for_pdf(const PdfChoice& choice, bool noFinish) {
  if (choice.file && noFinish)
    throw Failure(kBadInput, host::path_text(*choice.file) +
                                      ": --pdf prints a finished report; give it to repgen "
                                      "finish instead of --no-finish");
}

}  // namespace repgen::cli
