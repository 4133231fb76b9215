// The settings of a multi-item report that the user may choose: on the
// command line, or as defaults in the project file's "report" object.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace repgen::cli {

// Each setting is unset when it was not chosen. Paths are as the user gave
// them (relative to the current directory, or already resolved against the
// project file's folder for the "report" object).
struct ReportChoices {
  std::optional<std::string> item_store;
  std::optional<std::string> process_store;
  std::optional<std::string> sizing_store;
  std::optional<std::filesystem::path> template_path;
  std::optional<std::string> project_name;
  std::optional<std::string> scenario;
  std::optional<std::filesystem::path> costs_dir;
  std::optional<std::filesystem::path> design_dir;
  std::optional<bool> links;
};

// The "report" object of the project file at projectFile, as the host layer
// kept it when the file loaded (the file is not read again):
// "item_store", "process_store", "sizing_store", "template",
// "project_name", "scenario", "costs_dir", "design_dir" (texts) and "links"
// (true or false). Relative paths are resolved against the project file's
// folder. No "report" object chooses nothing. Throws Failure (bad
// input), naming the file and the JSON path, for a setting that is unknown
// or of the wrong kind.
ReportChoices project_report_choices(const std::filesystem::path& projectFile);

// Every setting of first that is set, the others of second.
ReportChoices prefer(const ReportChoices& first, const ReportChoices& second);

// The stores and the design data folder that a multi-item report reads.
struct DataSources {
  std::string item_store;
  std::optional<std::string> process_store;  // none: no process data
  std::string sizing_store;
  std::filesystem::path design_dir;  // absolute
};

// The choices' stores and design data folder, else the defaults: item store
// "proj", no process store, sizing store "size", the project file's folder.
// Every store chosen must be in the loaded project and the folder must
// exist; throws Failure (bad input) naming what is wrong.
DataSources settle_data_sources(const ReportChoices& choices,
                                const std::filesystem::path& projectFile);

// The file beside a program in its build folder whose first line is the path,
// in UTF-8, of the source tree's template. The build writes it; nothing
// installs it.
inline constexpr const char* kSourceTemplateFile = "repgen-source-template.txt";

// The template that comes with repgen: the installed one beside the program
// (<prefix>/share/repgen/templates/report.html for <prefix>/bin/repgen), else
// the one kSourceTemplateFile names, for a program run where it was built.
// When neither is there, the installed one's path, so that a message names
// where it belongs.
std::filesystem::path default_template_path();

// The example plant that comes with repgen, for repgen preview: its project
// file, found the same way (<prefix>/share/doc/repgen/examples/plant).
std::filesystem::path example_project_path();

}  // namespace repgen::cli
