#include "cli/command_line.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/check_template_command.h"
#include "cli/exit_code.h"
#include "cli/export_command.h"
#include "cli/finish_command.h"
#include "cli/object_command.h"
#include "cli/report_command.h"
#include "cli/report_run.h"
#include "project/source_date_epoch.h"

namespace repgen::cli {

namespace {

constexpr const char* kDescription =
    "repgen writes the HTML reports of a process-plant cost estimate from a project file that "
    "holds its object stores: the equipment items, the process model with its blocks and "
    "streams, and the sizing data. The look of every report comes from a template, an HTML file "
    "with marker words where the report's text goes.";

constexpr const char* kFooter =
    "Exit codes: 0 success; 1 the report could not be written (the reason is shown) or "
    "check-template found warnings; 2 bad usage or input, such as a missing file, a project "
    "file that does not load or an item that is not in the item store.\n"
    "Run 'repgen SUBCOMMAND --help' for the options of a subcommand.";

// "report, object, finish and check-template", with "and" or "or".
std::string listed(const std::vector<CLI::App*>& subcommands, const std::string& last) {
  std::string text;
  for (std::size_t i = 0; i < subcommands.size(); ++i) {
    if (i > 0) text += i + 1 == subcommands.size() ? " " + last + " " : ", ";
    text += subcommands[i]->get_name();
  }
  return text;
}

// The subcommand the arguments name, before anything else is parsed: the
// first argument that is not an option (the command itself takes only
// --help and --version). Throws Failure (bad usage) for a name that is
// no subcommand, and for none at all unless help or the version is asked
// for, naming the subcommands there are.
void require_known_subcommand(int argc, char** argv, const std::vector<CLI::App*>& subcommands) {
  bool asked = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("-")) {
      asked = asked || argument == "--help" || argument == "-h" || argument == "--version";
      continue;
    }
    for (const CLI::App* sub : subcommands)
      if (sub->get_name() == argument) return;
    throw Failure(kBadInput, "\"" + std::string(argument) +
                                      "\" is not a subcommand; the subcommands are " +
                                      listed(subcommands, "and") + " (repgen --help)");
  }
  if (!asked)
    throw Failure(kBadInput, "a subcommand is required: " + listed(subcommands, "or") +
                                      " (repgen --help)");
}

// A usage error as "repgen[ SUBCOMMAND]: <what>", with where to read more.
std::string usage_message(const CLI::App* app, const CLI::Error& error) {
  std::string name = "repgen";
  for (const CLI::App* sub : app->get_subcommands()) name += " " + sub->get_name();
  return name + ": " + error.what() + "\nRun '" + name + " --help' for the options.\n";
}

// An empty path names no file, and a message about it could name none: say
// which option was left empty instead, as a usage error. A file option's
// type may say what kind of file it takes ("FILE.xlsx").
void require_given_paths(const CLI::App& app) {
  for (const CLI::App* sub : app.get_subcommands())
    for (const CLI::Option* option : sub->get_options()) {
      const std::string kind = option->get_type_name();
      if (!kind.starts_with("FILE") && kind != "DIR") continue;
      for (const std::string& value : option->results())
        if (value.empty())
          throw CLI::ValidationError(option->get_name(), kind == "DIR"
                                                             ? "no folder given (the path is empty)"
                                                             : "no file given (the path is empty)");
    }
}

// The dates of the reports: a SOURCE_DATE_EPOCH that is set must be of use,
// or a build meant to be reproducible would quietly not be.
void require_usable_source_date_epoch() {
  const host::SourceDateEpoch epoch = host::source_date_epoch();
  if (epoch.set && !epoch.when)
    throw Failure(kBadInput, epoch.problem + "; set it to a number of seconds, or unset it "
                                                  "for the local time");
}

void show_error(const Failure& error) {
  std::cout.flush();
  std::cerr << "repgen: " << error.what() << '\n';
}

}  // namespace

int run_command_line(int argc, char** argv) {
  CLI::App app(kDescription, "repgen");
  const std::string version = std::string("repgen ") + REPGEN_VERSION_TEXT;
  app.set_version_flag("--version", version);
  app.footer(kFooter);
  app.require_subcommand(1);
  app.failure_message(usage_message);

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
  const std::vector<CLI::App*> subcommands = {reportCommand, objectCommand, finishCommand,
                                              checkCommand, exportCommand};
  for (CLI::App* sub : subcommands) sub->set_version_flag("--version", version);

  try {
    require_known_subcommand(argc, argv, subcommands);
    app.parse(argc, argv);
    require_given_paths(app);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? kSuccess : kBadUsageOrInput;
  } catch (const Failure& e) {
    show_error(e);
    return exit_code(e.kind());
  }

  show_library_messages_on_stderr();
  try {
    require_usable_source_date_epoch();
    if (reportCommand->parsed()) run_report(report);
    if (objectCommand->parsed()) run_object(object);
    if (finishCommand->parsed()) run_finish(finish);
    if (checkCommand->parsed()) return run_check_template(check, std::cout);
    if (exportCommand->parsed()) run_export(exportRequest);
  } catch (const Failure& e) {
    show_error(e);
    return exit_code(e.kind());
  }
  return kSuccess;
}

}  // namespace repgen::cli
