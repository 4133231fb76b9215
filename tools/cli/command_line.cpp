#include "cli/command_line.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/closest_words.h"
#include "cli/check_template_command.h"
#include "cli/exit_code.h"
#include "cli/export_command.h"
#include "cli/finish_command.h"
#include "cli/library_session.h"
#include "cli/listing_commands.h"
#include "cli/object_command.h"
#include "cli/preview_command.h"
#include "cli/report_command.h"
#include "cli/report_watch.h"
#include "cli/shell_completion.h"
#include "project/source_date_epoch.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;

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

// The nearest of names to given, as " (did you mean \"x\"?)", or "".
std::string nearest_name(std::string_view given, const std::vector<std::string>& names) {
  std::vector<host::Nearness> candidates;
  for (const std::string& name : names) candidates.push_back({name, host::edit_distance(given, name)});
  const std::vector<std::string> near = host::nearest(std::move(candidates),
                                                      host::slip_limit(given.size()), 1);
  return near.empty() ? "" : " (did you mean " + host::quoted_choices(near) + "?)";
}

// The subcommand the arguments name, before anything else is parsed: the
// first argument that is not an option (the command itself takes only
// --help and --version), with where it stands. Null when help or the
// version is asked for without one. Throws Failure (bad usage) for a
// name that is no subcommand (with the nearest one), and for none at all,
// naming the subcommands there are.
CLI::App* require_known_subcommand(int argc, char** argv, const std::vector<CLI::App*>& subcommands,
                                   int& at) {
  bool asked = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("-")) {
      asked = asked || argument == "--help" || argument == "-h" || argument == "--version";
      continue;
    }
    std::vector<std::string> names;
    for (CLI::App* sub : subcommands) {
      if (sub->get_name() == argument) {
        at = i;
        return sub;
      }
      names.push_back(sub->get_name());
    }
    throw Failure(kBadInput, "\"" + std::string(argument) + "\" is not a subcommand" +
                                      nearest_name(argument, names) + "; the subcommands are " +
                                      listed(subcommands, "and") + " (repgen --help)");
  }
  if (!asked)
    throw Failure(kBadInput, "a subcommand is required: " + listed(subcommands, "or") +
                                      " (repgen --help)");
  return nullptr;
}

// Every "--name" after the subcommand must be one of its options: a slip
// is told with the nearest option before the parser would take it for a
// stray argument or miss the required option it meant. The value of an
// option that takes one is passed over; "--" ends the options. Returns the
// usage error, "" when every option is known.
std::string unknown_option(int argc, char** argv, int at, const CLI::App& sub) {
  const std::vector<const CLI::Option*> options = sub.get_options();
  for (int i = at + 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return "";
    if (!argument.starts_with("--")) continue;
    const std::string name(argument.substr(2, argument.find('=') - 2));
    const CLI::Option* known = nullptr;
    std::vector<std::string> names;
    for (const CLI::Option* option : options) {
      if (option->check_lname(name)) known = option;
      for (const std::string& lname : option->get_lnames()) names.push_back("--" + lname);
    }
    if (!known) {
      const std::string command = "repgen " + sub.get_name();
      return command + ": unknown option \"--" + name + "\"" + nearest_name("--" + name, names) +
             "\nRun '" + command + " --help' for the options.\n";
    }
    if (known->get_expected_min() > 0 && argument.find('=') == std::string_view::npos) ++i;
  }
  return "";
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
  ItemsRequest items;
  StoresRequest stores;
  CLI::App* itemsCommand = add_items_command(app, items);
  CLI::App* storesCommand = add_stores_command(app, stores);
  PreviewRequest preview;
  CLI::App* previewCommand = add_preview_command(app, preview);
  CompletionsRequest completions;
  CLI::App* completionsCommand = add_completions_command(app, completions);
  const std::vector<CLI::App*> subcommands = {reportCommand, objectCommand, finishCommand,
                                              checkCommand, exportCommand, itemsCommand,
                                              storesCommand, previewCommand, completionsCommand};
  for (CLI::App* sub : subcommands) sub->set_version_flag("--version", version);

  try {
    int at = 0;
    if (const CLI::App* sub = require_known_subcommand(argc, argv, subcommands, at)) {
      const std::string slip = unknown_option(argc, argv, at, *sub);
      if (!slip.empty()) {
        std::cerr << slip;
        return kBadUsageOrInput;
      }
    }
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
    if (reportCommand->parsed()) report.watch ? watch_report(report) : run_report(report);
    if (objectCommand->parsed()) run_object(object);
    if (finishCommand->parsed()) run_finish(finish);
    if (checkCommand->parsed()) return run_check_template(check, std::cout);
    if (exportCommand->parsed()) run_export(exportRequest);
    if (itemsCommand->parsed()) run_items(items, std::cout);
    if (storesCommand->parsed()) run_stores(stores, std::cout);
    if (previewCommand->parsed()) run_preview(preview, std::cout);
    if (completionsCommand->parsed()) print_completions(completions, subcommands, std::cout);
  } catch (const Failure& e) {
    show_error(e);
    return exit_code(e.kind());
  }
  return kSuccess;
}

}  // namespace repgen::cli
