/*
 * Reads the report settings of a project file, merges two sets of them, and turns the outcome into
 * the stores and the folder that a report takes its data from. Settings stay optional while they
 * are read and merged, so that one left out can still be told from one that was given; the
 * defaults come in only in settle_data_sources. A setting that cannot be read ends in a
 * CommandError that names the project file and the setting's place in it, such as /report/links.
 */
#include "report_choices.h"

#include <fstream>
#include <functional>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "command_error.h"
#include "input_files.h"
#include "program_file.h"

namespace repgen::cli {

namespace {

using Json = nlohmann::json;

CommandError bad_setting(const std::filesystem::path& file, const std::string& where,
                         const std::string& what) {
  return CommandError(kBadInput, file.string() + ": " + where + ": " + what);
}

// Reads one setting of the "report" object into choices.
using SettingReader = std::function<void(const Json& value, ReportChoices& choices)>;

}  // namespace

ReportChoices project_report_choices(const std::filesystem::path& projectFile) {
  std::ifstream in(projectFile, std::ios::binary);
  // With exceptions off, a syntax error gives a discarded value. A file that did not open reads as
  // empty input and so ends in the same error.
  Json root = Json::parse(in, nullptr, false);
  if (root.is_discarded())
    throw CommandError(kBadInput, projectFile.string() + ": cannot be read as JSON");
  ReportChoices choices;
  if (!root.is_object() || !root.contains("report")) return choices;
  const Json& report = root["report"];
  if (!report.is_object()) throw bad_setting(projectFile, "/report", "expected an object");

  const std::filesystem::path folder = projectFile.parent_path();
  const auto text = [](std::optional<std::string> ReportChoices::*field) -> SettingReader {
    return [field](const Json& value, ReportChoices& c) { c.*field = value.get<std::string>(); };
  };
  // A relative path counts from the project file's folder, not from the working directory:
  // "../t.html" in a/p.json becomes "t.html". An absolute one replaces the folder. The readers
  // hold folder by reference, so they must not outlive this call.
  const auto path = [&folder](std::optional<std::filesystem::path> ReportChoices::*field)
      -> SettingReader {
    return [field, &folder](const Json& value, ReportChoices& c) {
      c.*field = (folder / value.get<std::string>()).lexically_normal();
    };
  };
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
  for (const auto& [key, value] : report.items()) {
    const std::string where = "/report/" + key;
    if (key == "links") {
      if (!value.is_boolean()) throw bad_setting(projectFile, where, "expected true or false");
      choices.links = value.get<bool>();
      continue;
    }
    const auto reader = readers.find(key);
    // A misspelled name stops the run here instead of being silently ignored.
    if (reader == readers.end())
      throw bad_setting(projectFile, where, "unknown setting of repgen report");
    if (!value.is_string()) throw bad_setting(projectFile, where, "expected a text");
    reader->second(value, choices);
  }
  return choices;
}

// Chosen field by field. A text that is set but empty still counts as set, so an empty
// process_store in first hides the one in second.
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
  // An empty name means the same as none: no process store is set or checked.
  if (c.process_store && !c.process_store->empty()) {
    s.process_store = c.process_store;
    require_store(projectFile, *s.process_store, "the process store");
  }
  s.sizing_store = c.sizing_store.value_or("size");
  // Only a sizing store that was named must exist; the default name is passed on unchecked.
  if (c.sizing_store) require_store(projectFile, s.sizing_store, "the sizing store");
  const std::filesystem::path designDir =
      c.design_dir.value_or(projectFile.has_parent_path() ? projectFile.parent_path() : ".");
  require_folder(designDir);
  s.design_dir = absolute_path(designDir);
  return s;
}

std::filesystem::path default_template_path() {
  // An installed repgen has its template at a fixed place relative to its
  // own folder, so the installed tree may be moved as a whole. A program run
  // from its build folder has none there and takes the source tree's.
  const std::filesystem::path source = REPGEN_SOURCE_TEMPLATE;
  const std::filesystem::path program = program_file();
  if (program.empty()) return source;
  const std::filesystem::path installed =
      (program.parent_path() / REPGEN_INSTALLED_TEMPLATE).lexically_normal();
  std::error_code error;
  // When neither file exists the installed path is returned, so the source path is chosen only if
  // it is really there. The error_code overloads make a failed lookup count as no file instead of
  // throwing.
  if (std::filesystem::is_regular_file(installed, error) ||
      !std::filesystem::is_regular_file(source, error))
    return installed;
  return source;
}

}  // namespace repgen::cli
