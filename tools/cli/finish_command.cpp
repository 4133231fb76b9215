/*
 * Defines the finish subcommand and runs it. Opening the report may already complete it; otherwise
 * run_finish takes the template from the request or the report's record, checks the PDF's path,
 * reads the items-end line and joins the files. Everything that can refuse the run for bad input
 * comes before the join. Printing comes last, on the finished report.
 */
#include "cli/finish_command.h"

#include "base/native_path.h"
#include "cli/check_template_command.h"
#include "cli/input_files.h"
#include "cli/output_checks.h"
#include "cli/run_summary.h"
#include "cli/shared_options.h"
#include "files/open_report.h"

namespace repgen::cli {

using files::OpenReport;
using files::OpenReportRecord;
using print::print_pdf;

CLI::App* add_finish_command(CLI::App& app, FinishRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "finish", "Join a report written with --no-finish (and --append) into one document");
  sub->footer(
      "The item sections wait in a companion file beside the report (its name ends in \"!\" "
      "instead of its last character); finish appends them to the table of contents and "
      "deletes the companion file and the report's record (--out with \".repgen-open\" "
      "added). The template's items-end line goes between the two: the template the record "
      "names, the one the report was written with. A finish that was stopped can be run "
      "again.\n\n"
      "Exit codes: 0 the report was finished; 1 the companion file could not be joined; 2 bad "
      "usage, an unreadable template, a report that is not open, or files that do not match "
      "the record, or (with --pdf) no Chromium to print with; the report is finished all the "
      "same. A PDF that Chromium could not print exits with 1.");
  add_path_option(*sub, "--out", request.out,
                  "The report to finish, as given to repgen report --out")
      ->required()
      ->type_name("FILE");
  // Left unset when not given, which makes run_finish fall back on the template named in the
  // record.
  add_template_option(*sub, request.template_path,
                      "The template whose items-end line to use (default: the one the report "
                      "was written with, as its record names it)");
  add_wait_option(*sub, request.wait);
  add_report_voice_options(*sub, request.pdf, request.voice);
  return sub;
}

void run_finish(const FinishRequest& request) {
  OpenReport writing(request.out, request.wait);
  // When opening the report has itself finished it, there is no open record left to read, so the
  // other branch does without a template and an item count.
  if (!writing.finished_on_the_way_in()) {
    const OpenReportRecord& report = writing.require_open("finish");
    const std::filesystem::path templatePath =
        request.template_path.value_or(host::native_path(report.template_path));
    // The PDF must not land on the template or the project, nor on the report's own files.
    require_separate_pdf(request.pdf, writing.target().after(
                                          {templatePath, host::native_path(report.project)}));
    // Counted before finish(), which ends the report along with its record.
    const std::size_t items = report.items.size();
    // Read ahead of the join, so that an unreadable template throws while the report is still open
    // and finish can be run again.
    const std::string itemsEndLine = items_end_line(templatePath);
    show_template_warnings(templatePath, request.voice.no_template_warnings);
    writing.finish(itemsEndLine);
    tell_written(request.voice.quiet, "finished", request.out, counted(items, "item"));
  } else {
    require_separate_pdf(request.pdf, writing.target().after({}));
    tell_written(request.voice.quiet, "finished", request.out);
  }
  // Reached from both branches, so a rerun after a stopped finish still prints. A failure here
  // leaves the report finished.
  print_pdf(request.out, request.pdf, request.wait);
  if (request.pdf.file) tell_written(request.voice.quiet, "wrote", *request.pdf.file);
}

}  // namespace repgen::cli
