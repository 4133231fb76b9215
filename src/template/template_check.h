// Warnings about a template: what the parser does with a template that its
// author most likely did not mean, worked out from the parser's line trace.
//
// The check reads only the trace of one parse (rep_gen_read_template with a
// trace); it keeps nothing and touches no file.
#pragma once

#include <string>
#include <vector>

#include "template/template_parser.h"

namespace repgen {

struct TemplateWarning {
  int line = 0;      // 1-based line of the template; 0 for the template as a whole
  std::string text;  // one sentence, without the line number
};

// Every warning of the traced template, ordered by line (0 first):
// - a marker word in the table or after it, where it is not recognised;
// - "<table" in other than capitals in the heading, which does not start the table;
// - a marker word lost because an earlier word of the marker order took the line;
// - a slot filled twice, the later line replacing the earlier;
// - a row prototype without "_PROP_", "_VALUE_" or "_UNIT_";
// - a link line without "_DEST_", or without a "_VALUE_" after it;
// - an "</TR>" that the table's cutting does not see;
// - a table that ends early, and a template without a table.
std::vector<TemplateWarning> template_warnings(const std::vector<TemplateLineTrace>& trace);

// Orders warnings by line (0 first), those of one line as they came.
void order_by_line(std::vector<TemplateWarning>& warnings);

}  // namespace repgen
