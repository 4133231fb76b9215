// The files a command reads: the project, the template, and the folders of
// the costs reports and the design data. Each check throws Failure (bad
// input) with a message that names the file and says what is wrong.
// output_checks.h keeps what a run writes apart from them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

// path made absolute against the current directory, as the library is given it.
std::string absolute_path(const std::filesystem::path& path);

// Reads the template at reportTemplate's path as a report would, without
// writing its heading anywhere; the trace (when given) gets its lines.
void read_template_file(CReportTemplate& reportTemplate,
                        std::vector<TemplateLineTrace>* trace = nullptr);

// The template's items-end line, as a report written with it leaves behind
// and its join puts between the main file and the companion file.
std::string items_end_line(const std::filesystem::path& templatePath);

}  // namespace repgen::cli
