// What a run writes is none of what it reads: the report at --out and its
// companion file, and every further file (a PDF, a workbook, CSV files),
// however spelt, links included. Each check throws Failure (bad input)
// "<output>: is <other>, <why>".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "print/pdf_print.h"

namespace repgen::cli {

// None of the files a run writes (the report at out, links followed, and
// with --no-finish or --append its companion file) is a file the run reads:
// writing there would destroy what the report is made from. Any spelling of
// an input counts, links included.
void require_separate_output(const std::filesystem::path& out,
                             const std::vector<std::filesystem::path>& inputs,
                             const std::string& companion = "");

// A further file that a run writes (a PDF, a workbook) names none of others
// (the report, the files it is made from), however spelt, nor the path of
// one not written yet. Throws Failure (bad input): "<output>: is
// <other>, <why>".
void require_apart(const std::filesystem::path& output,
                   const std::vector<std::filesystem::path>& others, const std::string& why);

// The PDF names none of others: the files the report is made from, the
// report's own files and the run's other outputs.
void require_separate_pdf(const print::PdfChoice& choice,
                          const std::vector<std::filesystem::path>& others);

// --pdf with --no-finish: refused (Failure, bad input), as the report
// is not finished to be printed.
void require_finished_for_pdf(const print::PdfChoice& choice, bool noFinish);

}  // namespace repgen::cli
