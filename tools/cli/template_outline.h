// check-template --outline: the skeleton of the report a template gives, in
// the order the report is written, each piece with the template lines it
// comes from. A template is a set of line patterns in an order that the
// report fixes; this shows that order beside the template's own.
#pragma once

#include <iosfwd>
#include <vector>

#include "template/template_parser.h"

namespace repgen::cli {

void print_outline(std::ostream& out, const std::vector<TemplateLineTrace>& trace);

}  // namespace repgen::cli
