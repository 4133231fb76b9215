/*
 * Settles which stores, folders and files a report uses. Choices are read from the "report" object
 * that the project load left in the host layer, merged with other choices by prefer, and then
 * turned into checked data sources with defaults filled in. A choice stays unset until someone
 * makes it, which is what lets the merge and the defaults work. Apart from that, the code finds
 * the template and example project that come with the program, from the place of the running
 * program's file.
 */
#include "cli/report_choices.h"

#include <fstream>
#include <functional>
#include <map>
#include <system_error>

#include "base/native_path.h"
#include "cli/input_files.h"
#include "cli/program_file.h"
#include "files/failure.h"
#include "files/utf8_path.h"
#include "project/project_loader.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;
using files::path_from_utf8;

namespace {

// Returns the Failure instead of throwing it, so callers write the throw themselves. The message
// reads like "plant.json: /report/links: expected true or false".
Failure bad_setting(const std::filesystem::path& file, const std::string& where,
                         const std::string& what) {
  return Failure(kBadInput, host::path_text(file) + ": " + where + ": " + what);
}

// Reads one text setting of the "report" object into choices.
using SettingReader = std::function<void(const std::string& value, ReportChoices& choices)>;

}  // namespace

// The project must have been loaded before this call. projectFile is not read here; it names the
// file in messages and gives the folder that relative paths start from.
ReportChoices project_report_choices(const std::filesystem::path& projectFile) {
  // The host layer kept the object when it loaded the file.
  const host::ReportObject& report = host::loaded_report_object();
  ReportChoices choices;
  if (!report.given) return choices;
  if (!report.object) throw bad_setting(projectFile, "/report", "expected an object");

  const std::filesystem::path folder = projectFile.parent_path();
  const auto text = [](std::optional<std::string> ReportChoices::*field) -> SettingReader {
    return [field](const std::string& value, ReportChoices& c) { c.*field = value; };
  };
  // A relative path starts from the project's folder, not the working directory: for a project in
  // /p/site, "../t/a.html" becomes /p/t/a.html. An absolute path replaces the folder altogether.
  // The readers refer to folder, so they must not outlive this call.
  const auto path =
      [&folder](std::optional<std::filesystem::path> ReportChoices::*field) -> SettingReader {
    return [field, &folder](const std::string& value, ReportChoices& c) {
      // The project file is UTF-8, its paths too.
      c.*field = (folder / path_from_utf8(value)).lexically_normal();
    };
  };
  // The keys here, together with "links", are the only ones accepted. A new text or path setting
  // needs an entry here and a line in prefer, or the merge would drop it.
  const std::map<std::string, SettingReader> readers = {
      {"item_store", text(&ReportChoices::item_store)},
      {"process_store", text(&ReportChoices::process_store)},
      {"sizing_store", text(&ReportChoices::sizing_store)},
      {"template", path(&ReportChoices::template_path)},
      {"project_name", text(&ReportChoices::project_name)},
      {"scenario", text(&ReportChoices::scenario)},
      {"costs_dir", path(&ReportChoices::costs_dir)},
      {"design_dir", path(&ReportChoices::design_dir)},
  };
  using Kind = host::ReportMember::Kind;
  for (const auto& [key, member] : report.members) {
    const std::string where = "/report/" + key;
    // Handled apart because it is a boolean, while the readers in the table take text.
    if (key == "links") {
      if (member.kind != Kind::kBoolean)
        throw bad_setting(projectFile, where, "expected true or false");
      choices.links = member.flag;
      continue;
    }
    const auto reader = readers.find(key);
    // An unknown key is refused rather than skipped, so a misspelt setting does not quietly fall
    // back to its default.
    if (reader == readers.end())
      throw bad_setting(projectFile, where, "unknown setting of repgen report");
    if (member.kind != Kind::kText) throw bad_setting(projectFile, where, "expected a text");
    reader->second(member.text, choices);
  }
  return choices;
}

// Whether a field is set decides, not whether it has content. An empty process_store in first
// therefore hides "model" in second, and settle_data_sources then treats it as no process store.
ReportChoices prefer(const ReportChoices& first, const ReportChoices& second) {
  ReportChoices c;
  c.item_store = first.item_store ? first.item_store : second.item_store;
  c.process_store = first.process_store ? first.process_store : second.process_store;
  c.sizing_store = first.sizing_store ? first.sizing_store : second.sizing_store;
  c.template_path = first.template_path ? first.template_path : second.template_path;
  c.project_name = first.project_name ? first.project_name : second.project_name;
  c.scenario = first.scenario ? first.scenario : second.scenario;
  c.costs_dir = first.costs_dir ? first.costs_dir : second.costs_dir;
  c.design_dir = first.design_dir ? first.design_dir : second.design_dir;
  c.links = first.links ? first.links : second.links;
  return c;
}

DataSources settle_data_sources(const ReportChoices& c, const std::filesystem::path& projectFile) {
  DataSources s;
  s.item_store = c.item_store.value_or("proj");
  require_store(projectFile, s.item_store, "the item store");
  if (c.process_store && !c.process_store->empty()) {
    s.process_store = c.process_store;
    require_store(projectFile, *s.process_store, "the process store");
  }
  // The default "size" is not checked, so a project without that store still passes here. A sizing
  // store that was named must exist.
  s.sizing_store = c.sizing_store.value_or("size");
  if (c.sizing_store) require_store(projectFile, s.sizing_store, "the sizing store");
  // A bare "project.json" has no parent path, so "." stands for its folder; an empty path would
  // not name one.
  const std::filesystem::path designDir =
      c.design_dir.value_or(projectFile.has_parent_path() ? projectFile.parent_path() : ".");
  require_folder(designDir);
  s.design_dir = host::native_path(absolute_path(designDir));
  return s;
}

namespace {

// A file that comes with repgen: installed at a fixed place relative to the
// program's folder, so that the installed tree may be moved as a whole; for
// a program run from its build folder, where nothing is installed, the
// source tree's, found through the file the build writes beside it (which
// names the source tree's template). The installed path when neither is
// there, so that a message names where it belongs.
std::filesystem::path bundled_file(const std::filesystem::path& installedFromBindir,
                                   const std::filesystem::path& fromSourceTemplate) {
  const std::filesystem::path program = program_file();
  const std::filesystem::path folder = program.empty() ? std::filesystem::path() : program.parent_path();
  const std::filesystem::path installed = (folder / installedFromBindir).lexically_normal();
  std::error_code error;
  // The error_code form gives false where the other would throw, so a path that cannot be examined
  // leads on to the source tree.
  if (program.empty() || std::filesystem::is_regular_file(installed, error)) return installed;
  std::ifstream pointer(folder / kSourceTemplateFile, std::ios::binary);
  std::string source;
  if (!pointer || !std::getline(pointer, source) || source.empty()) return installed;
  // The pointer's first line names the template, and the file is sought from that template's
  // folder. With /src/templates/report.html there, "../examples/plant/project.json" leads to
  // /src/examples/plant/project.json.
  const std::filesystem::path sourceFile =
      (path_from_utf8(source).parent_path() / fromSourceTemplate).lexically_normal();
  return std::filesystem::is_regular_file(sourceFile, error) ? sourceFile : installed;
}

}  // namespace

std::filesystem::path default_template_path() {
  return bundled_file(REPGEN_INSTALLED_TEMPLATE, "report.html");
}

std::filesystem::path example_project_path() {
  return bundled_file(REPGEN_INSTALLED_EXAMPLE, "../examples/plant/project.json");
}

}  // namespace repgen::cli
