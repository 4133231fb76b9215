/*
 * Tries a template by running the ordinary report on the bundled example project. The run function
 * only fills a report request with the example's path, the template and an output path, then hands
 * it to the same code that writes normal reports, once or under watch. The report's absolute path
 * goes to out.
 */
#include "cli/preview_command.h"

#include <ostream>

#include "base/native_path.h"
#include "cli/input_files.h"
#include "cli/report_choices.h"
#include "cli/report_command.h"
#include "cli/report_watch.h"

namespace repgen::cli {

CLI::App* add_preview_command(CLI::App& app, PreviewRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "preview", "Write the example plant's report with a template, to see the template at work");
  sub->footer(
      "The example plant comes with repgen (its project file, costs reports and design data), "
      "so no project of one's own is needed. The report goes to --out, else beside the template "
      "as <template name>-preview.html; its path is printed. With --watch it is written again "
      "whenever the template changes, and a browser showing it loads each rewrite by itself "
      "(the template's _RELOAD_ line; the default template has one).\n\n"
      "Exit codes: 0 the report was written; 1 the library could not write it; 2 bad usage or "
      "input, such as a template that cannot be read.");
  add_path_option(*sub, "template", request.template_path, "The template to try")
      ->required()
      ->type_name("FILE");
  sub->add_option_function<std::string>("--out", set_path(request.out),
                                        "Report file to write (default: beside the template)")
      ->type_name("FILE");
  sub->add_flag("--watch", request.watch,
                "Write the report again whenever the template changes, until Ctrl-C");
  add_quiet_option(*sub, request.voice);
  return sub;
}

void run_preview(const PreviewRequest& request, std::ostream& out) {
  ReportRequest report;
  report.project = example_project_path();
  report.choices.template_path = request.template_path;
  if (request.out) {
    report.out = *request.out;
  } else {
    // For templates/site.v2.html the stem is site.v2, and the result is
    // templates/site.v2-preview.html. += appends the text as it is, where /= would have made it a
    // file inside a folder.
    std::filesystem::path beside = request.template_path;
    beside.replace_filename(request.template_path.stem());
    beside += "-preview.html";
    report.out = beside;
  }
  report.voice = request.voice;
  // endl flushes, so a program reading the path through a pipe gets it at once, even while a watch
  // keeps this process running. The lambda refers to report and out, so it must not be kept beyond
  // this call.
  const auto tell_path = [&] { out << absolute_path(report.out) << std::endl; };
  if (request.watch) {
    watch_report(report, tell_path);
    return;
  }
  // The path is told only after run_report returns; if it throws, no path is printed for a report
  // that was not written.
  run_report(report);
  tell_path();
}

}  // namespace repgen::cli
