#include "cli/export_command.h"

#include "cli/estimate_workbook.h"
#include "cli/input_files.h"
#include "cli/shared_options.h"
#include "files/failure.h"

namespace repgen::cli {

CLI::App* add_export_command(CLI::App& app, ExportRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "export", "Write the estimate of a list of equipment items as a workbook (.xlsx)");
  sub->footer(
      "The workbook has four sheets. \"Summary costs\": a row per item with its code, name and "
      "display name, the material, manpower and man-hours of each cost category, the subtotals "
      "and the total, and a last row of SUM formulas. \"Design data\": a row per design data "
      "record (item, parameter, value, units). \"Sizing data\" and \"Process data\": a row per "
      "attribute that the report's tables show (item or block, attribute, value, unit). Numbers "
      "are number cells with their written decimals; every other text is a text cell.\n"
      "Without --items or --items-file it covers every item of the item store, in store order. "
      "What is not given here comes from the \"report\" object of the project file, as for "
      "repgen report. The workbook is written under a temporary name beside --out and renamed "
      "when it is complete, by one run at a time (--wait waits for the other); the next run at "
      "the same --out removes what a killed run left.\n\n"
      "Exit codes: 0 the workbook was written; 1 it could not be written (the reason is shown); "
      "2 bad usage or input: a missing file, a project file that does not load, an item that is "
      "not in the item store, an --out that cannot be written or that names an input, another "
      "run writing the same --out.");
  add_item_options(*sub, request.project, request.items, request.choices);
  add_path_option(*sub, "--out", request.out,
                  "Workbook to write (.xlsx); an existing one is replaced only once the new one "
                  "is complete")
      ->required()
      ->type_name("FILE.xlsx");
  add_design_dir_option(*sub, request.choices);
  add_wait_option(*sub, request.wait);
  return sub;
}

void require_workbook_apart(const std::filesystem::path& workbook,
                            const std::vector<std::filesystem::path>& others) {
  require_apart(workbook, others,
                "which the workbook is made from or written beside; choose another file for the "
                "workbook");
}

std::vector<std::filesystem::path> workbook_inputs(const std::filesystem::path& project,
                                                   const ItemSource& items,
                                                   const DataSources& sources) {
  std::vector<std::filesystem::path> inputs = {project, sources.design_dir / "BPROJID"};
  if (items.file) inputs.push_back(*items.file);
  return inputs;
}

void run_export(const ExportRequest& request) {
  load_project_file(request.project);
  const DataSources sources =
      settle_data_sources(prefer(request.choices, project_report_choices(request.project)),
                          request.project);
  require_workbook_apart(request.out, workbook_inputs(request.project, request.items, sources));
  const std::vector<std::string> items =
      report_items(request.items, sources.item_store, request.project);
  write_estimate_workbook(sources, items, request.out, request.wait);
}

}  // namespace repgen::cli
