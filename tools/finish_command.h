// repgen finish: joins a report written with --no-finish (and --append) into
// one document.
#pragma once

#include <filesystem>
#include <optional>

#include <CLI/CLI.hpp>

#include "pdf_print.h"

namespace repgen::cli {

struct FinishRequest {
  std::filesystem::path out;
  std::optional<std::filesystem::path> template_path;  // the default template when unset
  PdfChoice pdf;
};

CLI::App* add_finish_command(CLI::App& app, FinishRequest& request);

// Appends the template's items-end line and the companion file to the report
// and deletes the companion file. The items-end line comes from the template
// the report was written with, since the run that wrote the report has
// ended. Throws CommandError: bad input when the template cannot be read or
// the report has no companion file.
void run_finish(const FinishRequest& request);

}  // namespace repgen::cli
