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
  // No input is a companion file that is not there (asked once, not once
  // for each of the thousands of costs report files).
  if (companion.empty() || !host::exists(companion)) return;
  for (const std::filesystem::path& input : inputs) {
    if (host::same_file(companion, host::path_text(input)))
      throw Failure(kBadInput, host::path_text(out) + ": its companion file " + companion +
                                        " is " + host::path_text(input) +
                                        ", which the report is made from; choose another --out");
  }
}

void require_apart(const std::filesystem::path& output,
                   const std::vector<std::filesystem::path>& others, const std::string& why) {
  if (others.empty()) return;
  // What output names and where a write to it goes are asked once; each of
  // others is then looked at as little as settles it: no file is the same
  // as an output that is not there, and most inputs are not written where
  // output would be by their name alone.
  const std::string outputText = host::path_text(output);
  const bool outputThere = host::exists(outputText);
  const std::string target = written_target(output);
  for (const std::filesystem::path& other : others)
    if ((outputThere && host::same_file(outputText, host::path_text(other))) ||
        (host::may_be_written_path(other, target) && target == written_target(other)))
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
