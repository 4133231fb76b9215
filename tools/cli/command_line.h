// The repgen command line: its subcommands, each mirroring one of the
// library's reports, and its exit codes.
#pragma once

namespace repgen::cli {

// Parses the arguments, runs the chosen subcommand and returns the exit
// code: 0 success; 1 the library reported failure (its message shown) or
// check-template found warnings; 2 bad usage or input, with a message that
// names the file.
int run_command_line(int argc, char** argv);

}  // namespace repgen::cli
