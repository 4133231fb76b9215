// Loading a project file: the object stores and host settings that the
// reports read. The format is described in the README.
//
// A load is all or nothing: on failure nothing that was loaded before
// changes, and the message names the file and where the problem is.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Loads the project file at path; true when loaded (replacing everything).
bool load_project(const std::string& path);
// The same from a text in memory; source names it in messages.
bool load_project_text(std::string_view json, std::string_view source);
// The message of the last failed load, "" when there is none.
const std::string& last_load_error();
// No stores, every setting back to its default.
void reset_host();

}  // namespace host
