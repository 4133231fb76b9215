// repgen items and repgen stores: what a project holds, so that a user can
// find the names the other subcommands want, spelt as the stores spell them.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace repgen::cli {

struct ItemsRequest {
  std::filesystem::path project;
  std::optional<std::string> item_store;  // unset: the project's "report" object, else "proj"
  bool json = false;
};

struct StoresRequest {
  std::filesystem::path project;
  bool json = false;
};

CLI::App* add_items_command(CLI::App& app, ItemsRequest& request);
CLI::App* add_stores_command(CLI::App& app, StoresRequest& request);

// One line per item of the item store, in store order: its name, code,
// display name and costs report file, separated by tabs; with --json an
// array of objects with these four. Throws CommandError.
void run_items(const ItemsRequest& request, std::ostream& out);

// One line per store, in file order: its name and its number of objects,
// separated by a tab; with --json an array of objects. Throws CommandError.
void run_stores(const StoresRequest& request, std::ostream& out);

}  // namespace repgen::cli
