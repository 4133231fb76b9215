/*
 * Declares the options of the multi-item report and carries out one run of it. The option
 * callbacks fill a ReportRequest while the command line is parsed; run_report later turns it into
 * absolute paths and an item list, checks the outputs against the inputs, and has the library
 * write the report before the workbook and the PDF. The project file must be loaded first, because
 * its defaults and the chosen stores are looked up in the loaded project. A new report is written
 * to a staged file, a further step straight into the open report.
 */
#include "cli/report_command.h"

#include <optional>

#include "base/native_path.h"
#include "cli/check_template_command.h"
#include "cli/estimate_workbook.h"
#include "cli/input_files.h"
#include "cli/library_session.h"
#include "cli/output_checks.h"
#include "cli/run_summary.h"
#include "cli/shared_options.h"
#include "cli/working_directory.h"
#include "files/failure.h"
#include "files/open_report.h"
#include "files/staged_report_file.h"
#include "host/object_store.h"
#include "report/costs_report_excerpts.h"
#include "report/many_report.h"

namespace repgen::cli {

using files::Failure;
using files::LockedOutput;
using files::OpenReport;
using files::OpenReportRecord;
using files::StagedReportFile;
using files::join_companion;
using files::kFailed;
using print::print_pdf;

namespace {

// Everything the library is given, each path absolute.
struct ReportSettings {
  std::string item_store;
  std::optional<std::string> process_store;
  std::string sizing_store;
  std::string template_path;
  std::filesystem::path template_shown;  // as the user gave it, for messages
  std::string project_name;
  std::string scenario;
  std::string costs_dir;
  std::filesystem::path design_dir;
  bool links = false;
};

// Command line first, then the project's "report" object, then the built-in
// defaults; every input checked.
ReportSettings settle(const ReportRequest& request) {
  // The order of the arguments decides: with --scenario B and a "report" object of scenario A and
  // costs_dir costs, the result has scenario B and that object's costs folder.
  const ReportChoices c = prefer(request.choices, project_report_choices(request.project));
  // A bare name such as plant.json has an empty parent path, so "." stands in to give the folder
  // check a real folder.
  const std::filesystem::path folder =
      request.project.has_parent_path() ? request.project.parent_path() : ".";
  ReportSettings s;
  const DataSources sources = settle_data_sources(c, request.project);
  s.item_store = sources.item_store;
  s.process_store = sources.process_store;
  s.sizing_store = sources.sizing_store;
  s.design_dir = sources.design_dir;
  const std::filesystem::path templatePath = c.template_path.value_or(default_template_path());
  require_readable_file(templatePath);
  // Made absolute here because write_items calls the library from the design data folder, where a
  // relative path would name another file; template_shown keeps the user's spelling.
  s.template_path = absolute_path(templatePath);
  s.template_shown = templatePath;
  const std::filesystem::path costsDir = c.costs_dir.value_or(folder);
  require_folder(costsDir);
  s.costs_dir = absolute_path(costsDir);
  s.project_name = c.project_name.value_or("");
  s.scenario = c.scenario.value_or("");
  s.links = c.links.value_or(false);
  return s;
}

// One call of the multi-item report, made in the design data folder.
void write_items(const ReportSettings& s, const HostList& items, const std::string& reportPath,
                 bool append, const std::filesystem::path& out) {
  int written = 0;
  {
    // The block keeps the design folder current for the library call only; request.out may be
    // relative and is used again later, when the PDF is printed.
    WorkingDirectory designFolder(s.design_dir);
    written = rep_gen_html_report_many(
        s.item_store, items.get(), s.process_store ? s.process_store->c_str() : nullptr,
        s.sizing_store, reportPath, append ? 1 : 0, s.links ? 1 : 0, s.template_path.c_str(),
        s.project_name, s.scenario, s.costs_dir);
  }
  if (!written)
    throw Failure(kFailed, host::path_text(out) + ": the report was not written");
}

// Every file the report is made from: the project, the template, the items
// file, the design data file and the items' costs report files.
std::vector<std::filesystem::path> files_read(const ReportRequest& request,
                                              const ReportSettings& s,
                                              const std::vector<std::string>& items) {
  // BPROJID is listed whether or not it exists, so a watch also notices it when it appears.
  std::vector<std::filesystem::path> files = {request.project, host::native_path(s.template_path),
                                              s.design_dir / "BPROJID"};
  if (request.items.file) files.push_back(*request.items.file);
  for (const std::string& item : items) {
    std::string costsFile;
    // An item for which the lookup gives nothing adds no file and is no error.
    if (host::_ov_ld_10(s.item_store, item, "ITEM COSTS REPORT FILE", costsFile, ""))
      files.push_back(host::native_path(costs_report_path(s.costs_dir, costsFile)));
  }
  return files;
}

DataSources data_sources(const ReportSettings& s) {
  return {s.item_store, s.process_store, s.sizing_store, s.design_dir};
}

// Neither further output, the workbook of --xlsx nor the PDF, names a file
// the run reads (inputs) or one of the report's own files, nor the other.
void require_outputs_apart(const ReportRequest& request, const files::ReportTarget& target,
                           const std::vector<std::filesystem::path>& inputs) {
  if (!request.xlsx && !request.pdf.file) return;
  std::vector<std::filesystem::path> files = target.after(inputs);
  if (request.xlsx) {
    // The workbook is held against the inputs, the report's own files and the PDF, then joins the
    // files the PDF is held against. If both options name one file, the workbook's check meets the
    // clash first.
    std::vector<std::filesystem::path> others = files;
    if (request.pdf.file) others.push_back(*request.pdf.file);
    require_workbook_apart(*request.xlsx, others);
    files.push_back(*request.xlsx);
  }
  require_separate_pdf(request.pdf, files);
}

}  // namespace

// The callbacks and flags keep references into request, so it must stay in place until parsing is
// done. Project defaults and the checks of folders and stores wait for run_report.
CLI::App* add_report_command(CLI::App& app, ReportRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "report", "Write the cost report of a list of equipment items, with a table of contents");
  sub->footer(
      "The report holds, for each item, the excerpts of its costs report file, its process "
      "data, sizing data, design data and summary costs, and after the last item the tables of "
      "the streams around each process block shown. Without --items or --items-file it covers "
      "every item of the item store, in store order. What is not given here comes from the "
      "\"report\" object of the project file (its paths relative to the project file), else "
      "from the defaults shown.\n"
      "The report is written under a temporary name beside --out and renamed when it is "
      "complete, so a failed run leaves an earlier report as it was. With --no-finish the report "
      "stays open: its item sections wait in a companion file beside it, and a record "
      "(--out with \".repgen-open\" added) says what each completed step left; a step that "
      "fails or is stopped is undone by the next run. --out may name none of the files the "
      "report is made from; one run at a time writes a report (--wait waits for the other). "
      "With --pdf the finished report is then printed, the PDF also written under a temporary "
      "name first.\n\n"
      "Exit codes: 0 the report was written; 1 the library could not write it (the reason is "
      "shown); 2 bad usage or input: a missing file, a project file that does not load, an "
      "item that is not in the item store, or (with --pdf) no Chromium to print with; the HTML "
      "report is written all the same. A PDF that Chromium could not print exits with 1.");
  const auto text = [](std::optional<std::string>& field) {
    return [&field](const std::string& value) { field = value; };
  };
  ReportChoices& c = request.choices;
  add_item_options(*sub, request.project, request.items, c);
  add_links_options(*sub, c.links);
  // --append alone adds the items and finishes the report, --append with --no-finish adds them and
  // leaves it open, and --no-finish alone starts an open report.
  sub->add_flag("--append", request.append,
                "Add the items to a report left open by --no-finish, instead of starting a new one");
  sub->add_flag("--no-finish", request.no_finish,
                "Leave the report open for more items (--append); join it later with repgen finish");
  add_template_option(*sub, c.template_path);
  add_out_option(*sub, request.out);
  add_wait_option(*sub, request.wait);
  add_report_voice_options(*sub, request.pdf, request.voice);
  // Only stored here: run_report does not look at it. The parser lets it pass beside --append or
  // --no-finish, and watch_report refuses that pairing when it starts.
  sub->add_flag("--watch", request.watch,
                "After the report, watch the files it is made from and write it again whenever "
                "one changes, until Ctrl-C; meanwhile the template's _RELOAD_ line has the "
                "browser load each rewrite");
  sub->add_option_function<std::string>("--project-name", text(c.project_name),
                                        "Project name for the table of contents and the headings")
      ->type_name("TEXT");
  sub->add_option_function<std::string>("--scenario", text(c.scenario),
                                        "Scenario name for the headings")
      ->type_name("TEXT");
  sub->add_option_function<std::string>(
         "--costs-dir", set_path(c.costs_dir),
         "Folder of the items' costs report files (default: the project file's folder)")
      ->type_name("DIR");
  add_design_dir_option(*sub, c);
  sub->add_option_function<std::string>(
         "--xlsx", set_path(request.xlsx),
         "Also write the estimate of the same items as a workbook, as repgen export does")
      ->type_name("FILE.xlsx");
  return sub;
}

namespace {

// The report itself: a further step of an open report (--append), the first
// step of one (--no-finish), or a whole report. Says what it wrote.
void write_report(const ReportRequest& request, const ReportSettings& settings,
                  const std::vector<std::string>& itemNames, OpenReport& writing) {
  const HostList items(itemNames);
  // Must live until write_items returns. Each report written makes its own, so a watch that calls
  // run_report again starts with a new done-object list.
  ReportRun run;
  const bool quiet = request.voice.quiet;
  if (request.append) {
    const OpenReportRecord& report = writing.require_open("--append");
    // Counted before record_step is given the new names, while report still holds the earlier
    // ones. With 5 items recorded and 2 given now, the line says "added 2 items to" the file and
    // "(7 items, left open)".
    const std::size_t total = report.items.size() + itemNames.size();
    try {
      // This writes to the open report itself, with no staged copy to drop, so a Failure has
      // roll_back undo the partial step before it goes on to the caller.
      write_items(settings, items, report.main, true, request.out);
    } catch (const Failure&) {
      writing.roll_back();
      throw;
    }
    writing.record_step(itemNames, !request.no_finish);
    const std::string added = "added " + counted(itemNames.size(), "item") + " to";
    if (request.no_finish) {
      tell_written(quiet, added, request.out, counted(total, "item") + ", left open", false);
      return;
    }
    writing.finish(items_end_line(host::native_path(settings.template_path)));
    tell_written(quiet, added, request.out, counted(total, "item"));
    return;
  }
  if (request.no_finish) writing.require_own_companion();
  StagedReportFile staged(host::native_path(writing.target().path), request.out);
  write_items(settings, items, staged.path(), false, request.out);
  if (request.no_finish) {
    OpenReportRecord record;
    record.template_path = settings.template_path;
    record.project = absolute_path(request.project);
    record.items = itemNames;
    writing.put_open(staged, std::move(record));
    tell_written(quiet, "wrote", request.out, counted(itemNames.size(), "item") + ", left open",
                 false);
    return;
  }
  // The item sections are joined in while the file still has its temporary name, so the report is
  // whole when put_finished puts it at --out.
  join_companion(staged.path(), request.out, items_end_line(host::native_path(settings.template_path)));
  writing.put_finished(staged);
  tell_written(quiet, "wrote", request.out, counted(itemNames.size(), "item"));
}

}  // namespace

void run_report(const ReportRequest& request, std::vector<std::filesystem::path>* read) {
  // Comes before any input is read: with --wait it may wait for another run of the same report,
  // and the project and items are then read as they stand afterwards.
  OpenReport writing(request.out, request.wait);
  load_project_file(request.project);
  const ReportSettings settings = settle(request);
  const std::vector<std::string> itemNames =
      report_items(request.items, settings.item_store, request.project);
  const std::vector<std::filesystem::path> inputs = files_read(request, settings, itemNames);
  // Handed out before the output checks and the writing, so a watch has the current files even
  // when those fail. A failure further up leaves the caller's list as it was, and the watch goes
  // on with the former files.
  if (read) *read = inputs;
  require_separate_output(request.out, inputs,
                          request.append || request.no_finish ? writing.target().companion : "");
  require_finished_for_pdf(request.pdf, request.no_finish);
  require_outputs_apart(request, writing.target(), inputs);
  // The workbook's lock before the report is written: a run that may not
  // write the workbook leaves the report as it was.
  std::optional<LockedOutput> workbook;
  if (request.xlsx) workbook.emplace(*request.xlsx, request.wait);
  show_template_warnings(settings.template_shown, request.voice.no_template_warnings);
  write_report(request, settings, itemNames, writing);
  if (workbook) {
    // The workbook covers itemNames, which with --append are the items of this step and not those
    // added earlier.
    write_estimate_workbook(data_sources(settings), itemNames,
                            estimate_cover(request.project, settings.project_name, settings.scenario),
                            *workbook, *request.xlsx);
    tell_written(request.voice.quiet, "wrote", *request.xlsx, counted(itemNames.size(), "item"));
  }
  // Printing comes last, when the HTML report and the workbook are in place, so a failed print
  // leaves both.
  print_pdf(request.out, request.pdf, request.wait);
  if (request.pdf.file) tell_written(request.voice.quiet, "wrote", *request.pdf.file);
}

}  // namespace repgen::cli
