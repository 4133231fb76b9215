#include "cli/check_template_command.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "base/native_path.h"
#include "cli/exit_code.h"
#include "cli/input_files.h"
#include "cli/shared_options.h"
#include "template/content_policy.h"
#include "template/template_check.h"
#include "template/template_parser.h"

namespace repgen::cli {

namespace {

using Slot = CReportTemplate::Slot;

std::string_view without_line_end(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// What became of a heading line.
std::string fate(const TemplateLineTrace& line) {
  switch (line.kind) {
    case TemplateLineTrace::kWritten:
      return line.marker.empty() ? "written" : "written with " + line.marker;
    case TemplateLineTrace::kRebuilt:
      if (line.marker == "_DATE_") return "written, _DATE_ = the date";
      if (line.marker == "_VERSION_") return "written, _VERSION_ = the version";
      return "written, " + line.marker + " removed";
    case TemplateLineTrace::kStored:
      return CReportTemplate::slot_name(line.slot);
    case TemplateLineTrace::kTablePiece:
      break;
  }
  return CReportTemplate::slot_name(line.slot);
}

void print_line(std::ostream& out, int number, std::string_view label, std::string_view text) {
  char head[64];
  std::snprintf(head, sizeof head, "%5d  %-32.*s ", number, static_cast<int>(label.size()),
                label.data());
  out << head << without_line_end(text) << '\n';
}

void print_heading(std::ostream& out, const std::vector<TemplateLineTrace>& trace) {
  out << "Heading:\n";
  for (const TemplateLineTrace& line : trace)
    if (line.kind != TemplateLineTrace::kTablePiece) print_line(out, line.line, fate(line), line.text);
}

void print_table_pieces(std::ostream& out, const std::vector<TemplateLineTrace>& trace) {
  constexpr std::array<Slot, 4> kPieces = {CReportTemplate::kTableHead, CReportTemplate::kTableRow,
                                           CReportTemplate::kTableEnd, CReportTemplate::kTrailer};
  for (Slot piece : kPieces) {
    std::vector<const TemplateLineTrace*> lines;
    for (const TemplateLineTrace& line : trace)
      if (line.kind == TemplateLineTrace::kTablePiece && line.slot == piece) lines.push_back(&line);
    out << '\n' << CReportTemplate::slot_name(piece);
    if (lines.empty()) {
      out << ": no lines\n";
      continue;
    }
    if (lines.size() == 1)
      out << ", line " << lines.front()->line << ":\n";
    else
      out << ", lines " << lines.front()->line << '-' << lines.back()->line << ":\n";
    for (const TemplateLineTrace* line : lines) print_line(out, line->line, "", line->text);
  }
}

void print_warning(std::ostream& out, const std::string& file, const TemplateWarning& warning) {
  out << file;
  if (warning.line > 0) out << ':' << warning.line;
  out << ": warning: " << warning.text << '\n';
}

void print_warnings(std::ostream& out, const std::string& file,
                    const std::vector<TemplateWarning>& warnings) {
  out << '\n';
  for (const TemplateWarning& warning : warnings) print_warning(out, file, warning);
  if (warnings.empty())
    out << "No warnings.\n";
  else
    out << warnings.size() << (warnings.size() == 1 ? " warning.\n" : " warnings.\n");
}

}  // namespace

CLI::App* add_check_template_command(CLI::App& app, CheckTemplateRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "check-template",
      "Check a report template: what becomes of each line, and what would surprise its author");
  sub->footer(
      "Reads the template as a report does and lists each heading line with what becomes of "
      "it (written, or kept in a slot for the report's sections), then the lines of the table "
      "pieces, then the warnings with their line numbers: marker words in the table or after "
      "it, \"<table\" in small letters, a marker lost to an earlier one of the marker order on "
      "the same line, a slot filled twice, a row prototype without _PROP_, _VALUE_ or _UNIT_, a "
      "link line without _DEST_ or without _VALUE_ after it, an \"</TR>\" the table's cutting "
      "does not see, a table that ends early; a heading without a Content-Security-Policy that "
      "keeps out outside resources and every script but the template's own, and a script of the "
      "template that its policy does not let run (with the hash to add), and a _VERSION_ line "
      "before the policy or on its line, where the project's texts it puts in are not "
      "guarded.\n\n"
      "Exit codes: 0 no warnings; 1 warnings; 2 the template cannot be read.");
  add_path_option(*sub, "template", request.template_path, "The template file to check")
      ->required()
      ->type_name("FILE");
  return sub;
}

int run_check_template(const CheckTemplateRequest& request, std::ostream& out) {
  const std::string path = host::path_text(request.template_path);
  CReportTemplate reportTemplate(path.c_str());
  std::vector<TemplateLineTrace> trace;
  read_template_file(reportTemplate, &trace);
  print_heading(out, trace);
  print_table_pieces(out, trace);
  std::vector<TemplateWarning> warnings = template_warnings(trace);
  for (TemplateWarning& warning : content_policy_warnings(trace)) warnings.push_back(std::move(warning));
  order_by_line(warnings);
  print_warnings(out, path, warnings);
  return warnings.empty() ? kSuccess : kLibraryFailure;
}

void warn_of_unguarded_texts(const std::filesystem::path& templatePath, std::ostream& err) {
  const std::string path = host::path_text(templatePath);
  CReportTemplate reportTemplate(path.c_str());
  std::vector<TemplateLineTrace> trace;
  ReportOutput nowhere(nullptr);
  if (!rep_gen_read_template(reportTemplate, nowhere, &trace)) return;
  for (const TemplateWarning& warning : unguarded_text_warnings(trace)) {
    err << "repgen: ";
    print_warning(err, path, warning);
  }
}

}  // namespace repgen::cli
