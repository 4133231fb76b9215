// repgen report: the multi-item report of a project's equipment items.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/item_list.h"
#include "cli/report_choices.h"
#include "cli/shared_options.h"
#include "print/pdf_print.h"

namespace repgen::cli {

struct ReportRequest {
  std::filesystem::path project;
  ItemSource items;
  ReportChoices choices;  // from the command line; the project's "report" object fills the rest
  bool append = false;
  bool no_finish = false;
  bool wait = false;  // for another run writing the same report
  std::filesystem::path out;
  print::PdfChoice pdf;
  std::optional<std::filesystem::path> xlsx;  // the estimate's workbook beside the report
  RunVoice voice;
  bool watch = false;  // write it again whenever one of its inputs changes
};

// Adds the subcommand and its options, which fill request.
CLI::App* add_report_command(CLI::App& app, ReportRequest& request);

// Loads the project, checks every input, and writes the report: under a
// temporary name renamed at the end, as the first step of an open report
// (--no-finish), or as a further step of one (--append); then, with --xlsx,
// the workbook of the same items. Throws Failure.
// inputs (when given) gets the files the report is made from as soon as
// they are known, for --watch.
void run_report(const ReportRequest& request,
                std::vector<std::filesystem::path>* inputs = nullptr);

}  // namespace repgen::cli
