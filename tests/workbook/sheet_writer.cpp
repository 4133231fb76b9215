// Writes the workbook of every item of a project, with sheets of a given
// number of rows, for the read-back check of sheets that go on in the next.
//   sheet_writer PROJECT OUT ROWS
#include <cstdlib>
#include <iostream>

#include "cli/estimate_workbook.h"
#include "cli/exit_code.h"
#include "cli/input_files.h"
#include "cli/item_list.h"
#include "cli/report_choices.h"

int main(int argc, char** argv) {
  using namespace repgen::cli;
  if (argc != 4) {
    std::cerr << "usage: sheet_writer PROJECT OUT ROWS\n";
    return 2;
  }
  try {
    const std::filesystem::path project = argv[1];
    load_project_file(project);
    const ReportChoices choices = project_report_choices(project);
    const DataSources sources = settle_data_sources(choices, project);
    write_estimate_workbook(sources, report_items({}, sources.item_store, project),
                            estimate_cover(project, choices.project_name.value_or(""),
                                           choices.scenario.value_or("")),
                            argv[2], false, static_cast<std::uint32_t>(std::atoi(argv[3])));
  } catch (const repgen::files::Failure& e) {
    std::cerr << e.what() << '\n';
    return repgen::cli::exit_code(e.kind());
  }
  return 0;
}
