/*
 * Reads a template into a trace, one entry for each line with what became of it, runs three groups
 * of checks over that trace and prints the outcome. check_template does the reading and checking
 * and prints nothing; run_check_template shows its result as a listing, an outline or JSON, while
 * show_template_warnings puts the warnings alone on standard error. The printing helpers work from
 * the trace and the warnings and never go back to the template file.
 */
#include "cli/check_template_command.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/native_path.h"
#include "cli/exit_code.h"
#include "cli/input_files.h"
#include "cli/shared_options.h"
#include "cli/template_outline.h"
#include "template/content_policy.h"
#include "template/template_check.h"
#include "template/template_order_check.h"
#include "template/template_parser.h"

namespace repgen::cli {

namespace {

using Slot = CReportTemplate::Slot;

// The newline has to go first, since in "a\r\n" the "\r" is last only once the "\n" is gone. At
// most one of each is taken off, and the result is a view into the caller's text.
std::string_view without_line_end(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// What became of a heading line.
std::string fate(const TemplateLineTrace& line) {
  // There is no default: table pieces break out to the slot name below, though print_heading
  // passes none of them here.
  switch (line.kind) {
    case TemplateLineTrace::kWritten:
      return line.marker.empty() ? "written" : "written with " + line.marker;
    case TemplateLineTrace::kRebuilt:
      // These three markers are described by what takes their place; a rebuilt line with another
      // marker is told as having it removed.
      if (line.marker == "_DATE_") return "written, _DATE_ = the date";
      if (line.marker == "_VERSION_") return "written, _VERSION_ = the version";
      if (line.marker == "_RELOAD_") return "in a watch only, _RELOAD_ = reload";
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
  // A string_view need not end in a zero byte, so the precision passes its length. The number, two
  // spaces, a label padded to 32 and a space make 40 characters; a longer label pushes the text to
  // the right, and beyond 55 characters, with a number of up to five digits, snprintf cuts it to
  // fit head. The line's text is streamed separately, so its length has no such limit.
  std::snprintf(head, sizeof head, "%5d  %-32.*s ", number, static_cast<int>(label.size()),
                label.data());
  out << head << without_line_end(text) << '\n';
}

void print_heading(std::ostream& out, const std::vector<TemplateLineTrace>& trace) {
  out << "Heading:\n";
  for (const TemplateLineTrace& line : trace)
    if (line.kind != TemplateLineTrace::kTablePiece) print_line(out, line.line, fate(line), line.text);
}

// Walks the trace once for each piece, so the pieces come out in the order of kPieces while the
// lines within a piece keep the order of the trace.
void print_table_pieces(std::ostream& out, const std::vector<TemplateLineTrace>& trace) {
  constexpr std::array<Slot, 4> kPieces = {CReportTemplate::kTableHead, CReportTemplate::kTableRow,
                                           CReportTemplate::kTableEnd, CReportTemplate::kTrailer};
  for (Slot piece : kPieces) {
    // Gathered before anything is printed because the title needs the count and the first and last
    // numbers. The pointers go into trace, which must not change meanwhile.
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
    // The empty label is still padded, which keeps the text in the same column as in the heading
    // list.
    for (const TemplateLineTrace* line : lines) print_line(out, line->line, "", line->text);
  }
}

void print_warnings(std::ostream& out, const std::string& file,
                    const std::vector<TemplateWarning>& warnings) {
  out << '\n';
  for (const TemplateWarning& warning : warnings) out << warning_line(file, warning) << '\n';
  if (warnings.empty())
    out << "No warnings.\n";
  else
    out << warnings.size() << (warnings.size() == 1 ? " warning.\n" : " warnings.\n");
}

// The warnings as data. Template lines are bytes: what is not UTF-8 comes
// out as U+FFFD.
void print_findings(std::ostream& out, const std::vector<TemplateWarning>& warnings) {
  // Starting from an array makes a template without warnings print as [] and not null. The ordered
  // type keeps the keys as inserted; plain json would sort them by name.
  nlohmann::ordered_json findings = nlohmann::ordered_json::array();
  for (const TemplateWarning& warning : warnings)
    findings.push_back({{"line", warning.line},
                        {"column", warning.column},
                        {"kind", warning.kind},
                        {"text", warning.text}});
  // The default error handler throws on bytes that are not UTF-8, so replace is needed here. The
  // false leaves valid non-ASCII characters as they are instead of escaping them.
  out << findings.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace

// The options are bound to the fields of request and filled in when app parses, so request must
// outlive that parse.
CLI::App* add_check_template_command(CLI::App& app, CheckTemplateRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "check-template",
      "Check a report template: what becomes of each line, and what would surprise its author");
  // The exit codes at the end of this text restate what run_check_template returns; change the two
  // together.
  sub->footer(
      "Reads the template as a report does and lists each heading line with what becomes of "
      "it (written, or kept in a slot for the report's sections), then the lines of the table "
      "pieces, then the warnings with their line numbers: marker words in the table or after "
      "it, \"<table\" in small letters, a marker lost to an earlier one of the marker order on "
      "the same line, a slot filled twice, a row prototype without _PROP_, _VALUE_ or _UNIT_, a "
      "link line without _DEST_ or without _VALUE_ after it, an \"</TR>\" the table's cutting "
      "does not see, a table that ends early; a heading without a Content-Security-Policy that "
      "keeps out outside resources and every script but the template's own, and a script of the "
      "template that its policy does not let run (with the hash to add), a _VERSION_ line "
      "before the policy or on its line, where the project's texts it puts in are not "
      "guarded; a word in marker form "
      "that is no marker but a few letters from one (_PRP_ for _PROP_), with that one. And what "
      "the order the report is written in undoes: a marker twice on a line that fills in only "
      "the first, a line stored away from inside an element the heading writes around it "
      "(<title>, <head>, a <div>), a marker the report keeps (_PR_START_ ...) outside an HTML "
      "comment, an element the heading opens and does not close, a message body line without "
      "its start or end line.\n"
      "With --json, the warnings alone as a JSON array of objects with \"line\", \"column\" "
      "(0 for the line as a whole), \"kind\" and \"text\".\n\n"
      "Exit codes: 0 no warnings; 1 warnings; 2 the template cannot be read.");
  add_path_option(*sub, "template", request.template_path, "The template file to check")
      ->required()
      ->type_name("FILE");
  sub->add_flag("--outline", request.outline,
                "Print the skeleton of the report the template gives, in the order it is written, "
                "with the template lines of each piece, before the warnings");
  sub->add_flag("--json", request.json,
                "Print the warnings alone, as a JSON array of objects with line, column, kind and "
                "text");
  return sub;
}

// All three groups of checks read the same lines, so the file is read once whether or not the
// caller wants the trace.
std::vector<TemplateWarning> check_template(const std::filesystem::path& templatePath,
                                            std::vector<TemplateLineTrace>* trace) {
  const std::string path = host::path_text(templatePath);
  // The template gets a bare pointer into path, which is declared first and so outlives it.
  CReportTemplate reportTemplate(path.c_str());
  std::vector<TemplateLineTrace> lines;
  std::vector<TemplateLineTrace>& read = trace ? *trace : lines;
  read_template_file(reportTemplate, &read);
  std::vector<TemplateWarning> warnings = template_warnings(read);
  for (TemplateWarning& warning : template_order_warnings(read)) warnings.push_back(std::move(warning));
  for (TemplateWarning& warning : content_policy_warnings(read)) {
    // Gives the JSON output a kind for policy warnings that come without one; a kind already set
    // stays.
    if (warning.kind.empty()) warning.kind = "policy";
    warnings.push_back(std::move(warning));
  }
  order_by_line(warnings);
  return warnings;
}

std::string warning_line(const std::string& file, const TemplateWarning& warning) {
  std::string text = file;
  // The column is left out here; print_findings is where it is shown.
  if (warning.line > 0) text += ":" + std::to_string(warning.line);
  return text + ": warning: " + warning.text;
}

void show_template_warnings(const std::filesystem::path& templatePath, bool off) {
  // Returns before the template is read, so when off is set an unreadable template raises no
  // Failure from here.
  if (off) return;
  const std::string file = host::path_text(templatePath);
  for (const TemplateWarning& warning : check_template(templatePath))
    std::cerr << "repgen: " << warning_line(file, warning) << '\n';
}

int run_check_template(const CheckTemplateRequest& request, std::ostream& out) {
  const std::string path = host::path_text(request.template_path);
  std::vector<TemplateLineTrace> trace;
  // Runs before anything is printed, so a template that cannot be read throws with out still
  // untouched.
  const std::vector<TemplateWarning> warnings = check_template(request.template_path, &trace);
  // Tested before outline, so json wins when both are set. The early return keeps the output a
  // single JSON document, without the closing count of print_warnings.
  if (request.json) {
    print_findings(out, warnings);
    return warnings.empty() ? kSuccess : kLibraryFailure;
  }
  // The outline takes the place of both listings; the warnings follow in either case.
  if (request.outline) {
    print_outline(out, trace);
  } else {
    print_heading(out, trace);
    print_table_pieces(out, trace);
  }
  print_warnings(out, path, warnings);
  return warnings.empty() ? kSuccess : kLibraryFailure;
}

}  // namespace repgen::cli
