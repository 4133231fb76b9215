// repgen check-template: shows what the library makes of a template, line by
// line, and warns about what would surprise its author.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "template/template_check.h"

namespace repgen::cli {

struct CheckTemplateRequest {
  std::filesystem::path template_path;
  bool json = false;     // the findings alone, as data
  bool outline = false;  // the skeleton of the report instead of the lines' fates
};

CLI::App* add_check_template_command(CLI::App& app, CheckTemplateRequest& request);

// Prints to out the fate of each heading line, the table pieces with their
// lines, and the warnings with their line numbers; with json, the warnings
// alone as an array of objects (line, column, kind, text). Returns kSuccess without
// warnings and kLibraryFailure (1) with; throws Failure (bad input) when
// the template cannot be read.
int run_check_template(const CheckTemplateRequest& request, std::ostream& out);

// Every warning check-template gives for the template at templatePath,
// ordered by line; trace (when given) gets the template's lines. Throws
// Failure (bad input) when the template cannot be read.
std::vector<TemplateWarning> check_template(const std::filesystem::path& templatePath,
                                            std::vector<TemplateLineTrace>* trace = nullptr);

// "<file>:<line>: warning: <text>", without the line for a warning about the
// template as a whole.
std::string warning_line(const std::string& file, const TemplateWarning& warning);

// What a report run says of its template: check-template's warnings on
// standard error, "repgen: " before each, unless off.
void show_template_warnings(const std::filesystem::path& templatePath, bool off);

}  // namespace repgen::cli
