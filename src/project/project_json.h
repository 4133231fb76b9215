// Building a project from the JSON text of a project file.
//
// The file is one object with the optional keys "stores", "display_names",
// "stream_attributes", "sizer_templates", "registry" and "report" (kept for
// the command as it stands, see report_object.h). A store maps object names
// to objects; an object may have "attributes" (name -> value) and "list" (an
// array of strings). A value is a string, a number (kept as its text in the
// file, "1.50" stays "1.50", "1e400" stays "1e400"), or an array of strings
// joined with line feeds. Names in one scope must differ in more than ASCII
// letter case, and no name may hold a zero character.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "project/loaded_project.h"

namespace host {

// The project that json describes, or null with error set to a message that
// begins with source and tells where the problem is: "source:line:column:
// ..." for text that is not JSON (the column counts bytes from 1), or
// "source: /json/pointer/path: ..." for JSON of the wrong shape.
std::unique_ptr<Project> project_from_json(std::string_view json, std::string_view source,
                                           std::string& error);
// The same for the text of file, read in chunks from its start, so that the
// file is never held whole; a read error gives "source: cannot be read: "
// and the system's reason.
std::unique_ptr<Project> project_from_json(std::FILE* file, std::string_view source,
                                           std::string& error);

}  // namespace host
