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

// --wait: when another run is writing the same report, wait for it to end
// instead of failing at once.
CLI::Option* add_wait_option(CLI::App& sub, bool& wait);

}  // namespace repgen::cli
