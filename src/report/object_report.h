// The single-object report: under the template's heading, the attribute
// tables of every object that one object names directly (typically the
// streams connected to a process block).
#pragma once

#include <string_view>

#include "template/report_output.h"

namespace repgen {

// Writes at the output's position. 0 when the store has no object objectName
// (the heading is written all the same), else 1.
int rep_gen_report_object_htm(ReportOutput& file, std::string_view storeName,
                              std::string_view objectName, const char* templatePath,
                              int appendixHeader, int trailer);

// Creates or empties reportPath and writes the report into it, trailer
// included. "Can't open writer file" when it cannot be opened.
int wrap_rep_gen_report_object_htm(std::string_view reportPath, std::string_view storeName,
                                   std::string_view objectName, const char* templatePath,
                                   int appendixHeader);

}  // namespace repgen
