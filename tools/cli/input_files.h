// The files a command reads: the project, the template, and the folders of
// the costs reports and the design data. Each check throws Failure (bad
// input) with a message that names the file and says what is wrong.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "print/pdf_print.h"
#include "template/template_parser.h"

namespace repgen::cli {

// Loads the project file into the host layer; the loader's message (file,
// line and column or JSON path) when it does not load.
void load_project_file(const std::filesystem::path& project);

// A file that can be opened for reading.
void require_readable_file(const std::filesystem::path& file);
// A folder that exists.
void require_folder(const std::filesystem::path& folder);
// The project names a store of that name; role says what the store is for.
void require_store(const std::filesystem::path& project, const std::string& store,
                   const std::string& role);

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

// path made absolute against the current directory, as the library is given it.
std::string absolute_path(const std::filesystem::path& path);

// Reads the template at reportTemplate's path as a report would, without
// writing its heading anywhere; the trace (when given) gets its lines.
void read_template_file(CReportTemplate& reportTemplate,
                        std::vector<TemplateLineTrace>* trace = nullptr);

// The template's items-end line, as a report written with it leaves behind
// and its join puts between the main file and the companion file.
std::string items_end_line(const std::filesystem::path& templatePath);

// The PDF names none of others: the files the report is made from, the
// report's own files and the run's other outputs.
void require_separate_pdf(const PdfChoice& choice,
                          const std::vector<std::filesystem::path>& others);

// --pdf with --no-finish: refused (Failure, bad input), as the report
// is not finished to be printed.
void require_finished_for_pdf(const PdfChoice& choice, bool noFinish);

}  // namespace repgen::cli
