// repgen check-template: shows what the library makes of a template, line by
// line, and warns about what would surprise its author.
#pragma once

#include <filesystem>
#include <iosfwd>

#include <CLI/CLI.hpp>

namespace repgen::cli {

struct CheckTemplateRequest {
  std::filesystem::path template_path;
};

CLI::App* add_check_template_command(CLI::App& app, CheckTemplateRequest& request);

// Prints to out the fate of each heading line, the table pieces with their
// lines, and the warnings with their line numbers. Returns kSuccess without
// warnings and kLibraryFailure (1) with; throws Failure (bad input) when
// the template cannot be read.
int run_check_template(const CheckTemplateRequest& request, std::ostream& out);

}  // namespace repgen::cli
