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

// Shows on err, as "repgen: FILE:LINE: warning: ...", the warnings
// check-template gives about texts from the store or the project that the
// template puts where its Content-Security-Policy does not guard them; for a
// report run, before it writes with the template. Nothing for a template
// that cannot be read.
void warn_of_unguarded_texts(const std::filesystem::path& templatePath, std::ostream& err);

}  // namespace repgen::cli
