// repgen finish: joins a report written with --no-finish (and --append) into
// one document.
#pragma once

#include <filesystem>
#include <optional>

#include <CLI/CLI.hpp>

#include "cli/shared_options.h"
#include "print/pdf_print.h"

namespace repgen::cli {

struct FinishRequest {
  std::filesystem::path out;
  std::optional<std::filesystem::path> template_path;  // the open report's own when unset
  bool wait = false;  // for another run writing the same report
  print::PdfChoice pdf;
  RunVoice voice;
};

CLI::App* add_finish_command(CLI::App& app, FinishRequest& request);

// Appends the template's items-end line and the companion file to the open
// report and ends it (its companion file and record go). The items-end line
// comes from the template the report was written with, which its record
// names, since the run that wrote the report has ended. Throws Failure:
// bad input when the template cannot be read, or the report is not open or
// does not match its record.
void run_finish(const FinishRequest& request);

}  // namespace repgen::cli
