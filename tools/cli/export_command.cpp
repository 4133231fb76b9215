/*
 * Defines the export subcommand and runs it. The options fill an ExportRequest, and run_export
 * completes it from the project's own report choices, settles the data sources and resolves the
 * item list. Every check on the output paths comes before the first write, so a clash between
 * paths leaves the disk as it was. The workbook is written first and the CSV folder second, from
 * the same items and cover.
 */
#include "cli/export_command.h"

#include "cli/estimate_workbook.h"
#include "cli/input_files.h"
#include "cli/output_checks.h"
#include "cli/run_summary.h"
#include "cli/shared_options.h"
#include "files/failure.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;

// The options write into request when the command line is parsed, so request must outlive the
// parse.
CLI::App* add_export_command(CLI::App& app, ExportRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "export", "Write the estimate of a list of equipment items as a workbook (.xlsx)");
  sub->footer(
      "The workbook has five sheets. \"Estimate\": the project, scenario, date, program and "
      "project file, the number of items and the estimate's totals. \"Summary costs\": a row per "
      "item with its code, name and display name, the material, manpower and man-hours of each "
      "cost category, the subtotals and the total, and a last row of SUM formulas. \"Design "
      "data\": a row per design data record (item, parameter, value, units). \"Sizing data\" and "
      "\"Process data\": a row per attribute that the report's tables show (item, or block and "
      "block id; attribute, value, unit). The categories' figures are the inputs; every "
      "subtotal, total and sum is a formula over them, holding the report's figure. Numbers are "
      "number cells with their written decimals; every other text is a text cell.\n"
      "Without --items or --items-file it covers every item of the item store, in store order. "
      "What is not given here comes from the \"report\" object of the project file, as for "
      "repgen report. The workbook is written under a temporary name beside --out and renamed "
      "when it is complete, by one run at a time (--wait waits for the other); the next run at "
      "the same --out removes what a killed run left. With --csv DIR the same sheets go into "
      "DIR as CSV files (UTF-8, comma-separated, CR LF line ends), one per sheet: numbers as "
      "numbers, the totals as their formulas, and a text that would read as a formula (it "
      "starts with =, +, -, @, a tab or a carriage return) after an apostrophe; the files are "
      "renamed into place together once all are complete.\n\n"
      "Exit codes: 0 the workbook was written; 1 it could not be written (the reason is shown); "
      "2 bad usage or input: a missing file, a project file that does not load, an item that is "
      "not in the item store, an --out that cannot be written or that names an input, another "
      "run writing the same --out.");
  add_item_options(*sub, request.project, request.items, request.choices);
  // Not marked as required, since --csv alone is enough; run_export checks that at least one of
  // the two was given.
  add_path_option(*sub, "--out", request.out,
                  "Workbook to write (.xlsx); an existing one is replaced only once the new one "
                  "is complete")
      ->type_name("FILE.xlsx");
  // csv stays unset unless the option is given, and run_export takes that as no CSV output.
  sub->add_option_function<std::string>(
         "--csv", set_path(request.csv),
         "Also, or instead, write the same sheets as CSV files into this folder (made when "
         "missing): one \"<sheet name>.csv\" per sheet")
      ->type_name("DIR");
  add_design_dir_option(*sub, request.choices);
  add_wait_option(*sub, request.wait);
  add_quiet_option(*sub, request.voice);
  return sub;
}

void run_export(const ExportRequest& request) {
  // An empty path means no workbook, an unset optional means no CSV folder. This comes first, so
  // that a command with nothing to write stops before the project is loaded.
  if (request.out.empty() && !request.csv)
    throw Failure(kBadInput, "repgen export: give --out FILE.xlsx, --csv DIR, or both");
  // Has to precede the steps below that draw on the project, such as its report choices and its
  // stores.
  load_project_file(request.project);
  // Values from the command line win; the project's "report" object fills only what was not given
  // there.
  const ReportChoices choices = prefer(request.choices, project_report_choices(request.project));
  const DataSources sources = settle_data_sources(choices, request.project);
  const std::vector<std::filesystem::path> inputs =
      workbook_inputs(request.project, request.items, sources);
  // The workbook replaces whatever is at its path, so a path that names the project, the items
  // file or the design data file would destroy an input.
  if (!request.out.empty()) require_workbook_apart(request.out, inputs);
  if (request.csv) {
    // A copy of the inputs, extended by the workbook, so that a sheet's file cannot overwrite the
    // workbook of the same run either. For example, --csv est with --out est/Estimate.csv is
    // refused, because the sheet "Estimate" would be written to that path.
    std::vector<std::filesystem::path> others = inputs;
    if (!request.out.empty()) others.push_back(request.out);
    for (const char* sheet : kEstimateSheetNames)
      require_apart(*request.csv / (std::string(sheet) + ".csv"), others,
                    "which the sheets are made from or written beside; choose another --csv");
  }
  // Resolved once and shared by both outputs, so the workbook and the CSV files hold the same
  // items in the same order.
  const std::vector<std::string> items =
      report_items(request.items, sources.item_store, request.project);
  // A project name or scenario that neither the command line nor the project gives becomes empty
  // text on the cover. The cover is also made once, so both outputs carry the same instant.
  const EstimateCover cover = estimate_cover(request.project, choices.project_name.value_or(""),
                                             choices.scenario.value_or(""));
  // This call takes its own lock, commits and returns before the CSV part starts. If the CSV files
  // then fail, the new workbook stays in place and has already been reported as written.
  if (!request.out.empty()) {
    write_estimate_workbook(sources, items, cover, request.out, request.wait);
    tell_written(request.voice.quiet, "wrote", request.out, counted(items.size(), "item"));
  }
  // Takes a separate lock, on the folder, and --wait applies to it in the same way.
  if (request.csv) {
    write_estimate_csv(sources, items, cover, *request.csv, request.wait);
    tell_written(request.voice.quiet, "wrote the sheets into", *request.csv,
                 counted(items.size(), "item"), false);
  }
}

}  // namespace repgen::cli
