/*
 * Registers the two listing subcommands and prints what they list. Registration ties the options
 * to a request that the caller owns, and the run functions later read that request. Each run loads
 * the project first, because the store queries take no project and answer from what the load left
 * in the host layer. Text lines go out one by one as the loop reaches them, while JSON is gathered
 * into one array and printed at the end.
 */
#include "cli/listing_commands.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/input_files.h"
#include "cli/report_choices.h"
#include "cli/shared_options.h"
#include "host/object_store.h"
#include "project/project.h"
#include "report/item_facts.h"

namespace repgen::cli {

namespace {

CLI::Option* add_project_option(CLI::App& sub, std::filesystem::path& project) {
  return add_path_option(sub, "--project", project, "Project file (JSON) with the object stores")
      ->required()
      ->type_name("FILE");
}

void add_json_option(CLI::App& sub, bool& json) {
  sub.add_flag("--json", json, "Print the list as a JSON array of objects instead of text lines");
}

// Store texts are 8-bit and need not be UTF-8: what is not comes out as
// U+FFFD rather than stopping the listing.
void print_json(std::ostream& out, const nlohmann::ordered_json& list) {
  // The ordered form of the JSON type keeps the keys as they were inserted, so "name" comes first
  // in each object rather than in alphabetical order.
  out << list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace

// The options hold references into request and fill it when the command line is parsed, so request
// must outlive the parsing of app.
CLI::App* add_items_command(CLI::App& app, ItemsRequest& request) {
  CLI::App* sub = app.add_subcommand(
      "items", "List the equipment items of a project: the names that --items takes");
  sub->footer(
      "One line per item of the item store, in store order, with four fields separated by tabs: "
      "the item's name (as --items and --items-file take it), its code (the first 14 "
      "characters of the name), its display name and its costs report file (empty when it has "
      "none). With --json, an array of objects with \"name\", \"code\", \"display_name\" and "
      "\"costs_report_file\".\n\n"
      "Exit codes: 0 listed; 2 bad usage or input: a missing file, a project file that does not "
      "load, a store the project does not have.");
  add_project_option(*sub, request.project);
  // A function stores the value so that item_store stays unset when the option is not given.
  // run_items depends on that to tell a missing option from a given one.
  sub->add_option_function<std::string>(
         "--item-store", [&request](const std::string& value) { request.item_store = value; },
         "Store holding the equipment items (default: \"item_store\" of the project file's "
         "\"report\" object, else \"proj\")")
      ->type_name("NAME");
  add_json_option(*sub, request.json);
  return sub;
}

CLI::App* add_stores_command(CLI::App& app, StoresRequest& request) {
  CLI::App* sub =
      app.add_subcommand("stores", "List the object stores of a project with their object counts");
  sub->footer(
      "One line per store, in the order of the project file: its name and its number of "
      "objects, separated by a tab. With --json, an array of objects with \"name\" and "
      "\"objects\".\n\n"
      "Exit codes: 0 listed; 2 bad usage or input: a missing file, a project file that does not "
      "load.");
  add_project_option(*sub, request.project);
  add_json_option(*sub, request.json);
  return sub;
}

void run_items(const ItemsRequest& request, std::ostream& out) {
  load_project_file(request.project);
  ReportChoices chosen;
  chosen.item_store = request.item_store;
  // The option wins over the project's "report" object, and "proj" stands in when neither names a
  // store. With --item-store a and "item_store": "b" in the project, the store is a; without the
  // option it is b. The project must be loaded by now, as project_report_choices reads the object
  // kept by the load.
  const std::string store =
      prefer(chosen, project_report_choices(request.project)).item_store.value_or("proj");
  // Checked before anything is printed, so a refused store leaves no partial listing in out.
  require_store(request.project, store, "the item store");
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& name : host::store_object_names(store)) {
    // Declared inside the loop so that both texts start empty for each item and nothing carries
    // over from the item before.
    std::string display, costs;
    host::_ov_ld_10(store, name, "Display Name", display, "");
    host::_ov_ld_10(store, name, "ITEM COSTS REPORT FILE", costs, "");
    const std::string code(item_code(name));
    if (request.json)
      list.push_back({{"name", name},
                      {"code", code},
                      {"display_name", display},
                      {"costs_report_file", costs}});
    else
      out << name << '\t' << code << '\t' << display << '\t' << costs << '\n';
  }
  // A store without items still prints a valid empty array, [], where the text form prints nothing
  // at all.
  if (request.json) print_json(out, list);
}

void run_stores(const StoresRequest& request, std::ostream& out) {
  load_project_file(request.project);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // The summaries are used in the order the host layer gives them; nothing is sorted here.
  for (const host::StoreSummary& store : host::loaded_stores()) {
    if (request.json)
      list.push_back({{"name", store.name}, {"objects", store.objects}});
    else
      out << store.name << '\t' << store.objects << '\n';
  }
  if (request.json) print_json(out, list);
}

}  // namespace repgen::cli
