// Options that several subcommands take alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace repgen::cli {

// --template FILE, unset when not given (the caller falls back to its default).
CLI::Option* add_template_option(
    CLI::App& sub, std::optional<std::filesystem::path>& templatePath,
    const std::string& description = "Report template (default: the template that comes with "
                                     "repgen)");

// --out FILE, required: the report written whole under a temporary name first.
CLI::Option* add_out_option(CLI::App& sub, std::filesystem::path& out);

// --links or --no-links, one choice: links is set when either is given, and
// giving both is a usage error.
void add_links_options(CLI::App& sub, std::optional<bool>& links);

}  // namespace repgen::cli
