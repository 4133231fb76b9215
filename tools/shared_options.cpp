#include "shared_options.h"

namespace repgen::cli {

CLI::Option* add_template_option(CLI::App& sub, std::optional<std::filesystem::path>& templatePath,
                                 const std::string& description) {
  return sub
      .add_option_function<std::string>(
          "--template", [&templatePath](const std::string& value) { templatePath = value; },
          description)
      ->type_name("FILE");
}

CLI::Option* add_out_option(CLI::App& sub, std::filesystem::path& out) {
  return sub
      .add_option("--out", out,
                  "Report file to write; an existing one is replaced only once the new report is "
                  "complete")
      ->required()
      ->type_name("FILE");
}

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

}  // namespace repgen::cli
