/*
 * Defines command-line options once for the subcommands that share them. Each function binds its
 * option to a variable of the caller by reference, so that variable must live until the command
 * line has been parsed.
 */
#include "shared_options.h"

namespace repgen::cli {

CLI::Option* add_template_option(CLI::App& sub, std::optional<std::filesystem::path>& templatePath,
                                 const std::string& description) {
  // Set through a function, so the optional stays empty unless the option is given.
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

CLI::Option* add_wait_option(CLI::App& sub, bool& wait) {
  return sub.add_flag("--wait", wait,
                      "When another run is writing the same report, wait for it to end instead "
                      "of failing at once");
}

}  // namespace repgen::cli
