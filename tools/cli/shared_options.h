// Options that several subcommands take alike.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/item_list.h"
#include "cli/report_choices.h"
#include "print/pdf_print.h"

namespace repgen::cli {

// A path option's value: the argument as the host's 8-bit text (on Windows
// in the ANSI code page, as the C runtime gives main its arguments) made a
// path, so that the file it names is the one the user typed.
std::function<void(const std::string&)> set_path(std::filesystem::path& field);
std::function<void(const std::string&)> set_path(std::optional<std::filesystem::path>& field);
// An option that takes such a path.
CLI::Option* add_path_option(CLI::App& sub, const std::string& name, std::filesystem::path& path,
                             const std::string& description);

// --template FILE, unset when not given (the caller falls back to its default).
CLI::Option* add_template_option(
    CLI::App& sub, std::optional<std::filesystem::path>& templatePath,
    const std::string& description = "Report template (default: the template that comes with "
                                     "repgen)");

// --out FILE, required: the report written whole under a temporary name first.
CLI::Option* add_out_option(CLI::App& sub, std::filesystem::path& out);

// --project FILE (required), --items A,B,... or --items-file FILE, and the
// stores: --item-store, --process-store and --sizing-store NAME.
void add_item_options(CLI::App& sub, std::filesystem::path& project, ItemSource& items,
                      ReportChoices& choices);

// --design-dir DIR, the folder of the design data file.
void add_design_dir_option(CLI::App& sub, ReportChoices& choices);

// --links or --no-links, one choice: links is set when either is given, and
// giving both is a usage error.
void add_links_options(CLI::App& sub, std::optional<bool>& links);

// --wait: when another run is writing the same file, wait for it to end
// instead of failing at once.
CLI::Option* add_wait_option(CLI::App& sub, bool& wait);

// Adds --pdf FILE and --paper a4|letter to a subcommand.
CLI::Option* add_pdf_options(CLI::App& sub, print::PdfChoice& choice);

// What a run says besides its errors: --quiet leaves out the line that
// tells what it wrote; --no-template-warnings the warnings check-template
// would give for its template.
struct RunVoice {
  bool quiet = false;
  bool no_template_warnings = false;
};
void add_quiet_option(CLI::App& sub, RunVoice& voice);
// What every subcommand that writes a report adds last: --pdf and --paper,
// --quiet and --no-template-warnings.
void add_report_voice_options(CLI::App& sub, print::PdfChoice& pdf, RunVoice& voice);

}  // namespace repgen::cli
