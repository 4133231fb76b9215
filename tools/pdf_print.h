// --pdf FILE and --paper: printing a finished HTML report to PDF with
// headless Chromium, with the print styles of the report's template.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <CLI/CLI.hpp>

namespace repgen::cli {

enum class Paper { kA4, kLetter };

struct PdfChoice {
  std::optional<std::filesystem::path> file;  // no PDF when unset
  Paper paper = Paper::kA4;
};

// Adds --pdf FILE and --paper a4|letter to a subcommand.
CLI::Option* add_pdf_options(CLI::App& sub, PdfChoice& choice);

// Prints the complete report to choice.file (when set; a link: where it
// points), under a temporary name renamed when the PDF is complete, holding the PDF's lock (wait: until
// another run that holds it ends) and first removing what killed prints left
// beside it. Chromium is the program named by
// REPGEN_CHROMIUM, else the browser installed on this system
// (find_installed_browser). Throws CommandError: bad input when there is no
// browser (the message says what to install on this system)
// or the PDF's folder cannot take it; library failure when Chromium cannot
// print it.
void print_pdf(const std::filesystem::path& report, const PdfChoice& choice, bool wait);

// The PDF names none of others: the files the report is made from, the
// report's own files and the run's other outputs.
void require_separate_pdf(const PdfChoice& choice,
                          const std::vector<std::filesystem::path>& others);

// --pdf with --no-finish: refused (CommandError, bad input), as the report
// is not finished to be printed.
void require_finished_for_pdf(const PdfChoice& choice, bool noFinish);

// The file URL of a path made absolute, every byte but letters, digits and
// "-._~/:" written as %XX.
std::string file_url(const std::filesystem::path& path);

}  // namespace repgen::cli
