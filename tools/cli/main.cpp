// repgen: the command-line host of the report library.
#include <cstring>

#include "cli/command_line.h"
#include "files/interrupted_run.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], repgen::files::kInterruptedRun) == 0)
    return repgen::files::undo_interrupted_run(argc, argv);
  repgen::files::undo_runs_on_interrupt();
  return repgen::cli::run_command_line(argc, argv);
}
