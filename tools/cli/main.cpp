// repgen: the command-line host of the report library.
#include "cli/command_line.h"

int main(int argc, char** argv) { return repgen::cli::run_command_line(argc, argv); }
