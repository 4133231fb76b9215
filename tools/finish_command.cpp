/*
 * Defines the finish subcommand and runs it: the companion file of an open report is joined to it,
 * and a PDF is printed if asked for. The template is read and the paths are checked before the
 * join, so a request refused there leaves the report as it was.
 */
#include "finish_command.h"

#include <system_error>

#include "command_error.h"
#include "input_files.h"
#include "report/report_state.h"
#include "report/terminate_report.h"
#include "report_choices.h"
#include "report_run.h"
#include "shared_options.h"

namespace repgen::cli {

namespace {

// The template's items-end line, as a report written with it leaves behind.
std::string items_end_line(const std::filesystem::path& templatePath) {
  const std::string path = templatePath.string();
  CReportTemplate reportTemplate(path.c_str());
  read_template_file(reportTemplate);
  return reportTemplate.ItEndLine();
}

}  // namespace

// The options write into request when the command line is parsed, after this function has
// returned, so request must outlive app's parsing.
CLI::App* add_finish_command(CLI::App& app, FinishRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "finish", "Join a report written with --no-finish (and --append) into one document");
  sub->footer(
      "The item sections wait in a companion file beside the report (its name ends in \"!\" "
      "instead of its last character); finish appends them to the table of contents and "
      "deletes the companion file. Give the template the report was written with: its "
      "items-end line goes between the two.\n\n"
      "Exit codes: 0 the report was finished; 1 the companion file could not be joined; 2 bad "
      "usage, an unreadable template, no companion file, or (with --pdf) no Chromium to print "
      "with; the report is finished all the same. A PDF that Chromium could not print exits "
      "with 1.");
  sub->add_option("--out", request.out, "The report to finish, as given to repgen report --out")
      ->required()
      ->type_name("FILE");
  add_template_option(*sub, request.template_path,
                      "The template the report was written with (default: the template that "
                      "comes with repgen)");
  add_pdf_options(*sub, request.pdf);
  return sub;
}

void run_finish(const FinishRequest& request) {
  const std::filesystem::path templatePath = request.template_path.value_or(default_template_path());
  const std::string end = items_end_line(templatePath);
  const std::string out = absolute_path(request.out);
  require_separate_pdf(request.pdf, request.out, {templatePath});
  const std::string companion = companion_path(out);
  // For out.html the companion is out.htm!. With an error code the test gives false instead of
  // throwing, so a missing file, a folder and a path that cannot be examined all end in the
  // message below.
  std::error_code error;
  if (!std::filesystem::is_regular_file(companion, error))
    throw CommandError(kBadInput, request.out.string() +
                                      ": has no companion file to join (" + companion +
                                      "); write the report with --no-finish first");
  // join_companion is given only the two paths, so the template's line is put in this global
  // before the call.
  gItemsEndLine = end;
  join_companion(out, request.out);
  // Printing comes last because the PDF is made from the joined document; if it fails, the report
  // stays finished.
  print_pdf(request.out, request.pdf);
}

}  // namespace repgen::cli
