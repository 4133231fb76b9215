#include "cli/output_checks.h"

#include "base/file_paths.h"
#include "base/native_path.h"
#include "cli/input_files.h"
#include "files/failure.h"
#include "files/locked_output.h"

namespace repgen::cli {

using files::Failure;
using files::kBadInput;
using files::written_target;
using print::PdfChoice;

void require_separate_output(const std::filesystem::path& out,
                             const std::vector<std::filesystem::path>& inputs,
                             const std::string& companion) {
  require_apart(out, inputs, "which the report is made from; choose another --out");
  for (const std::filesystem::path& input : inputs) {
    if (!companion.empty() && host::same_file(companion, host::path_text(input)))
      throw Failure(kBadInput, host::path_text(out) + ": its companion file " + companion +
                                        " is " + host::path_text(input) +
                                        ", which the report is made from; choose another --out");
  }
}

void require_apart(const std::filesystem::path& output,
                   const std::vector<std::filesystem::path>& others, const std::string& why) {
  for (const std::filesystem::path& other : others)
    if (host::same_file(host::path_text(output), host::path_text(other)) ||
        written_target(output) == written_target(other))
      throw Failure(kBadInput,
                         host::path_text(output) + ": is " + host::path_text(other) + ", " + why);
}

void require_separate_pdf(const PdfChoice& choice,
                          const std::vector<std::filesystem::path>& others) {
  if (!choice.file) return;
  require_apart(*choice.file, others, "which the report is made from; choose another --pdf");
}

void require_finished_for_pdf(const PdfChoice& choice, bool noFinish) {
  if (choice.file && noFinish)
    throw Failure(kBadInput, host::path_text(*choice.file) +
                                      ": --pdf prints a finished report; give it to repgen "
                                      "finish instead of --no-finish");
}

}  // namespace repgen::cli
