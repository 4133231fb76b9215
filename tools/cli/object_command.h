// repgen object: the single-object report, the tables of every object that
// one object names directly (typically the streams around a process block).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/shared_options.h"
#include "print/pdf_print.h"

namespace repgen::cli {

struct ObjectRequest {
  std::filesystem::path project;
  std::string store;
  std::string object;
  std::optional<std::filesystem::path> template_path;  // the default template when unset
  std::filesystem::path out;
  bool appendix_header = false;
  print::PdfChoice pdf;
  RunVoice voice;
  bool wait = false;  // for another run writing the same report
};

CLI::App* add_object_command(CLI::App& app, ObjectRequest& request);

// Loads the project, checks the store, the object and the template, and
// writes the report under a temporary name renamed at the end. Throws
// Failure.
void run_object(const ObjectRequest& request);

}  // namespace repgen::cli
