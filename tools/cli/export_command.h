// repgen export: the estimate of a project's equipment items as a workbook
// (.xlsx) with a sheet each of summary costs, design data, sizing data and
// process data.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/item_list.h"
#include "cli/report_choices.h"
#include "cli/shared_options.h"

namespace repgen::cli {

struct ExportRequest {
  std::filesystem::path project;
  ItemSource items;
  ReportChoices choices;  // the stores and the design data folder; the project's "report" object fills the rest
  std::filesystem::path out;  // the workbook; none when empty
  std::optional<std::filesystem::path> csv;  // the folder of the CSV files
  bool wait = false;  // for another run writing the same workbook
  RunVoice voice;
};

// Adds the subcommand and its options, which fill request.
CLI::App* add_export_command(CLI::App& app, ExportRequest& request);

// Loads the project, checks every input, and writes the workbook and the
// CSV files, each under a temporary name renamed at the end. Throws Failure.
void run_export(const ExportRequest& request);

// The workbook of the items, alone or beside a report: refused (Failure,
// bad input) when workbook names any of others (what it or the report is
// made from, the report's own files, the PDF).
void require_workbook_apart(const std::filesystem::path& workbook,
                            const std::vector<std::filesystem::path>& others);

// The files a workbook is made from: the project file, the items file when
// there is one, and the design data file.
std::vector<std::filesystem::path> workbook_inputs(const std::filesystem::path& project,
                                                   const ItemSource& items,
                                                   const DataSources& sources);

}  // namespace repgen::cli
