/*
 * Registers groups of command-line options on the subcommand it is given. The callbacks write into
 * fields the caller passed by reference, so those fields must stay in place until parsing ends.
 * Optional fields stay unset when their option is absent, and a later step fills them from the
 * project file or the built-in defaults. Options that exclude or need one another are declared so
 * to the parser, which refuses a wrong combination before the command runs.
 */
#include "cli/shared_options.h"

#include "base/native_path.h"
#include "print/browser_process.h"
#include "project/source_date_epoch.h"

namespace repgen::cli {

using print::Paper;
using print::PdfChoice;
using print::kBrowserForHelp;

// Leaves no trace of whether the option was given, so it suits paths that are required, such as
// --project and --out.
std::function<void(const std::string&)> set_path(std::filesystem::path& field) {
  return [&field](const std::string& value) { field = host::native_path(value); };
}

// Fills the optional only when the option is parsed, so unset still means not chosen and the
// project file's value can apply.
std::function<void(const std::string&)> set_path(std::optional<std::filesystem::path>& field) {
  return [&field](const std::string& value) { field = host::native_path(value); };
}

CLI::Option* add_path_option(CLI::App& sub, const std::string& name, std::filesystem::path& path,
                             const std::string& description) {
  return sub.add_option_function<std::string>(name, set_path(path), description);
}

CLI::Option* add_template_option(CLI::App& sub, std::optional<std::filesystem::path>& templatePath,
                                 const std::string& description) {
  return sub.add_option_function<std::string>("--template", set_path(templatePath), description)
      ->type_name("FILE");
}

CLI::Option* add_out_option(CLI::App& sub, std::filesystem::path& out) {
  return add_path_option(sub, "--out", out,
                         "Report file to write; an existing one is replaced only once the new "
                         "report is complete")
      ->required()
      ->type_name("FILE");
}

namespace {

auto set_text(std::optional<std::string>& field) {
  return [&field](const std::string& value) { field = value; };
}

}  // namespace

void add_item_options(CLI::App& sub, std::filesystem::path& project, ItemSource& items,
                      ReportChoices& c) {
  add_path_option(sub, "--project", project,
                  "Project file (JSON) with the object stores; its \"report\" object may hold "
                  "defaults for the options below")
      ->required()
      ->type_name("FILE");
  CLI::Option* list = sub.add_option_function<std::string>(
      "--items", set_text(items.list),
      "Equipment items to report, comma-separated, in report order (default: every item of the "
      "item store, in store order)");
  list->type_name("A,B,...");
  // Excluding --items means at most one of items.list and items.file is set; with neither, the
  // whole item store is reported.
  sub.add_option_function<std::string>("--items-file", set_path(items.file),
                                       "File naming the items to report, one per line")
      ->type_name("FILE")
      ->excludes(list);
  // The defaults named in these help texts are not applied here: the field stays unset and
  // settle_data_sources supplies "proj" or "size", so text and code must change together.
  sub.add_option_function<std::string>("--item-store", set_text(c.item_store),
                                       "Store holding the equipment items (default \"proj\")")
      ->type_name("NAME");
  sub.add_option_function<std::string>(
         "--process-store", set_text(c.process_store),
         "Store of the process model, whose blocks the items name in their \"Type\" (default: "
         "none, so no process data)")
      ->type_name("NAME");
  sub.add_option_function<std::string>("--sizing-store", set_text(c.sizing_store),
                                       "Store of the items' sizing data (default \"size\")")
      ->type_name("NAME");
}

void add_design_dir_option(CLI::App& sub, ReportChoices& c) {
  sub.add_option_function<std::string>(
         "--design-dir", set_path(c.design_dir),
         "Folder of the design data file BPROJID (default: the project file's folder)")
      ->type_name("DIR");
}

// The setting has three states, which is why there are two flags and not one bool. With "links"
// true in the project file, --no-links stores false and wins, while giving neither flag leaves it
// unset and the project's true applies.
void add_links_options(CLI::App& sub, std::optional<bool>& links) {
  CLI::Option* on = sub.add_flag_callback(
      "--links", [&links] { links = true; },
      "Link the stream names in the process data to the stream tables, and add the tables of "
      "the streams around each block shown (default: \"links\" of the project file's "
      "\"report\" object, else no links)");
  CLI::Option* off = sub.add_flag_callback(
      "--no-links", [&links] { links = false; },
      "Neither link the stream names nor add the stream tables, whatever the project file says");
  on->excludes(off);
  off->excludes(on);
}

CLI::Option* add_wait_option(CLI::App& sub, bool& wait) {
  return sub.add_flag("--wait", wait,
                      "When another run is writing the same file, wait for it to end instead "
                      "of failing at once");
}

CLI::Option* add_pdf_options(CLI::App& sub, PdfChoice& choice) {
  CLI::Option* pdf =
      sub.add_option_function<std::string>(
             "--pdf",
             [&choice](const std::string& value) {
               choice.file = host::native_path(value);
               // The command has refused an unusable SOURCE_DATE_EPOCH by now.
               choice.date = host::source_date_epoch().when;
             },
             std::string("Also print the finished report to this PDF file, with ") +
                 kBrowserForHelp)
          ->type_name("FILE");
  // --paper is refused without --pdf, since it would have nothing to act on.
  sub.add_option_function<std::string>(
         "--paper",
         [&choice](const std::string& value) {
           // The exact comparison works because the IsMember transform has already replaced the
           // text with the spelling in its list: "Letter" arrives as "letter" and "A4" as "a4",
           // while "A5" is refused before this callback runs. The other branch therefore stands
           // for a4 alone.
           choice.paper = value == "letter" ? Paper::kLetter : Paper::kA4;
         },
         "Paper of the PDF: a4 or letter (default a4)")
      ->type_name("PAPER")
      ->transform(CLI::IsMember({"a4", "letter"}, CLI::ignore_case))
      ->needs(pdf);
  return pdf;
}

void add_quiet_option(CLI::App& sub, RunVoice& voice) {
  sub.add_flag("--quiet", voice.quiet,
               "Say nothing on success (without it, one line on standard error names each file "
               "written); errors are shown all the same");
}

void add_report_voice_options(CLI::App& sub, PdfChoice& pdf, RunVoice& voice) {
  add_pdf_options(sub, pdf);
  add_quiet_option(sub, voice);
  // Separate from --quiet, which silences the success lines: run_report decides on the template
  // warnings by this flag alone.
  sub.add_flag("--no-template-warnings", voice.no_template_warnings,
               "Do not show the warnings that repgen check-template gives for the template");
}

}  // namespace repgen::cli
