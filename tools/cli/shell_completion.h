// repgen completions bash|zsh: the shell completion scripts, made from the
// command's own option table, so that they offer what the command takes:
// its subcommands, each one's options, and files or folders where an option
// or argument names one.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace repgen::cli {

struct CompletionsRequest {
  std::string shell;  // "bash" or "zsh"
};

CLI::App* add_completions_command(CLI::App& app, CompletionsRequest& request);

// Prints the script for request.shell, for the subcommands given.
void print_completions(const CompletionsRequest& request, const std::vector<CLI::App*>& subcommands,
                       std::ostream& out);

}  // namespace repgen::cli
