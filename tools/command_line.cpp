/*
 * Declares the subcommands, parses the arguments and runs the subcommand that was given, turning
 * the outcome into the exit code. Each request object is handed to its add function before the
 * parse and to its run function after it, so the requests must stay alive across both.
 */
#include "command_line.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "check_template_command.h"
#include "command_error.h"
#include "export_command.h"
#include "finish_command.h"
#include "object_command.h"
#include "report_command.h"
#include "report_run.h"

namespace repgen::cli {

namespace {

constexpr const char* kDescription =
    "repgen writes the HTML reports of a process-plant cost estimate from a project file that "
    "holds its object stores: the equipment items, the process model with its blocks and "
    "streams, and the sizing data. The look of every report comes from a template, an HTML file "
    "with marker words where the report's text goes.";

// Repeats the values of ExitCode as plain text, so the two have to change together.
constexpr const char* kFooter =
    "Exit codes: 0 success; 1 the report could not be written (the reason is shown) or "
    "check-template found warnings; 2 bad usage or input, such as a missing file, a project "
    "file that does not load or an item that is not in the item store.\n"
    "Run 'repgen SUBCOMMAND --help' for the options of a subcommand.";

}  // namespace

int run_command_line(int argc, char** argv) {
  CLI::App app(kDescription, "repgen");
  app.set_version_flag("--version", std::string("repgen ") + REPGEN_VERSION_TEXT);
  app.footer(kFooter);
  // Exactly one subcommand is required, so at most one of the parsed() tests below holds.
  app.require_subcommand(1);

  ReportRequest report;
  ObjectRequest object;
  FinishRequest finish;
  CheckTemplateRequest check;
  ExportRequest exportRequest;
  CLI::App* reportCommand = add_report_command(app, report);
  CLI::App* objectCommand = add_object_command(app, object);
  CLI::App* finishCommand = add_finish_command(app, finish);
  CLI::App* checkCommand = add_check_template_command(app, check);
  CLI::App* exportCommand = add_export_command(app, exportRequest);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version too, and exit() prints their text and returns 0. Its
    // other codes, which differ by kind of error, all become 2.
    return app.exit(e) == 0 ? kSuccess : kBadInput;
  }

  show_library_messages_on_stderr();
  try {
    if (reportCommand->parsed()) run_report(report);
    if (objectCommand->parsed()) run_object(object);
    if (finishCommand->parsed()) run_finish(finish);
    // Alone among the subcommands, this one gives a result of its own, as warnings end in a code
    // other than 0 without an exception.
    if (checkCommand->parsed()) return run_check_template(check, std::cout);
    if (exportCommand->parsed()) run_export(exportRequest);
  } catch (const CommandError& e) {
    // Standard output is buffered; flushing it first keeps the error message after what was
    // already written.
    std::cout.flush();
    std::cerr << "repgen: " << e.what() << '\n';
    return e.exit_code();
  }
  return kSuccess;
}

}  // namespace repgen::cli
