// Loading a project file: the object stores and host settings that the
// reports read. The format is described in the README.
//
// A load is all or nothing: on failure nothing that was loaded before
// changes, and the message names the file and where the problem is (see
// project_json.h for the format and its messages).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "project/report_object.h"

namespace host {

// Loads the project file at path; true when loaded (replacing everything).
// An empty path (a host's null or "") is "no project file given".
bool load_project(const std::string& path);
// The same from a text in memory; source names it in messages.
bool load_project_text(std::string_view json, std::string_view source);
// The message of the last load when it failed; "" after a load that
// succeeded, after reset_host, and before any load.
const std::string& last_load_error();
// The "report" object of the project in force, for the command.
const ReportObject& loaded_report_object();
// A store of the project in force and how many objects it holds.
struct StoreSummary {
  std::string name;
  std::size_t objects = 0;
};
// The stores of the project in force, in file order, for the command.
std::vector<StoreSummary> loaded_stores();
// No stores, every setting back to its default.
void reset_host();

}  // namespace host
