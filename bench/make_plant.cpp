// make_plant: writes a synthetic plant for the report benchmark.
//
//   make_plant --items N [--seed S] [--shape default|wide] [--template FILE|builtin|lean] --out DIR
//
// --shape wide gives every object attribute names of its own (see
// plant_generator.h); the default shape is what the reference plants use.
// The same N and seed give the same files. Without --template the plant gets
// the project's default template when it is there, else the built-in one;
// --template lean gives the lean template (lean_template.h), whose heading
// and slots are a few hundred bytes, so that the report is mostly per-item
// work.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "command_line.h"
#include "lean_template.h"
#include "plant_generator.h"

namespace {

[[noreturn]] void usage(const std::string& why) {
  repgen::bench::usage_error(
      "make_plant", "make_plant --items N [--seed S] [--shape default|wide] [--template FILE|builtin|lean] --out DIR", why);
}

long long whole_number(std::string_view option, const char* text) {
  char* end = nullptr;
  const long long n = std::strtoll(text, &end, 10);
  if (!*text || *end || n < 0) usage(std::string(option) + " needs a whole number >= 0");
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  repgen::bench::PlantOptions options;
  options.items = -1;
  bool templateGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) usage("missing value after " + std::string(arg));
    const char* value = argv[++i];
    if (arg == "--items") {
      const long long n = whole_number(arg, value);
      if (n > 10'000'000) usage("--items is at most 10000000");
      options.items = static_cast<int>(n);
    } else if (arg == "--seed") {
      options.seed = static_cast<std::uint64_t>(whole_number(arg, value));
    } else if (arg == "--shape") {
      const std::string_view shape = value;
      if (shape == "wide")
        options.shape = repgen::bench::PlantShape::kWide;
      else if (shape != "default")
        usage("--shape is default or wide");
    } else if (arg == "--out") {
      options.outDir = value;
    } else if (arg == "--template") {
      const std::string_view name = value;
      if (name == "lean")
        options.templateText = repgen::bench::kLeanTemplate;
      else if (name != "builtin")
        options.templateSource = value;
      templateGiven = true;
    } else {
      usage("unknown option " + std::string(arg));
    }
  }
  if (options.items < 0) usage("--items is required");
  if (options.outDir.empty()) usage("--out is required");
  if (!templateGiven) {
    const std::filesystem::path projectTemplate =
        std::filesystem::path(REPGEN_SOURCE_DIR) / "templates" / "report.html";
    if (std::filesystem::exists(projectTemplate)) options.templateSource = projectTemplate.string();
  }
  try {
    const repgen::bench::PlantSummary s = repgen::bench::make_plant(options);
    std::printf("%s: %d items, %d blocks, %d streams; project %zu bytes, BPROJID %zu bytes, "
                "costs files %zu bytes\n",
                options.outDir.c_str(), s.items, s.blocks, s.streams, s.projectBytes,
                s.designBytes, s.costsBytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_plant: %s\n", e.what());
    return 1;
  }
  return 0;
}
