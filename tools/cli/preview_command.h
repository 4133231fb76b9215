// repgen preview: a template tried on the example plant that comes with
// repgen, with no project of one's own.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include <CLI/CLI.hpp>

#include "cli/shared_options.h"

namespace repgen::cli {

struct PreviewRequest {
  std::filesystem::path template_path;
  std::optional<std::filesystem::path> out;  // unset: "<template>-preview.html" beside it
  bool watch = false;
  RunVoice voice;
};

CLI::App* add_preview_command(CLI::App& app, PreviewRequest& request);

// Writes the example plant's report with the template, as repgen report
// does, and prints the report's absolute path to out; with watch, writes it
// again whenever the template (or the example) changes, until Ctrl-C.
// Throws Failure.
void run_preview(const PreviewRequest& request, std::ostream& out);

}  // namespace repgen::cli
