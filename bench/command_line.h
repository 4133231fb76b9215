// The command lines of the benchmark's programs: a usage error says what is
// wrong and how the program is called, and ends it with exit code 2.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace repgen::bench {

[[noreturn]] inline void usage_error(const char* program, const char* usage,
                                     const std::string& why) {
  std::fprintf(stderr, "%s: %s\nusage: %s\n", program, why.c_str(), usage);
  std::exit(2);
}

}  // namespace repgen::bench
