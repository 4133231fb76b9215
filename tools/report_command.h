// repgen report: the multi-item report of a project's equipment items.
#pragma once

#include <filesystem>

#include <CLI/CLI.hpp>

#include "item_list.h"
#include "pdf_print.h"
#include "report_choices.h"

namespace repgen::cli {

struct ReportRequest {
  std::filesystem::path project;
  ItemSource items;
  ReportChoices choices;  // from the command line; the project's "report" object fills the rest
  bool append = false;
  bool no_finish = false;
  std::filesystem::path out;
  PdfChoice pdf;
};

// Adds the subcommand and its options, which fill request.
CLI::App* add_report_command(CLI::App& app, ReportRequest& request);

// Loads the project, checks every input, and writes the report: under a
// temporary name renamed at the end, or (with --append or --no-finish)
// straight at --out. Throws CommandError.
void run_report(const ReportRequest& request);

}  // namespace repgen::cli
