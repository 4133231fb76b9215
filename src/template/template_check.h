// Warnings about a template: what the parser does with a template that its
// author most likely did not mean, worked out from the parser's line trace.
//
// The check reads only the trace of one parse (rep_gen_read_template with a
// trace); it keeps nothing and touches no file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "template/template_parser.h"

namespace repgen {

struct TemplateWarning {
  TemplateWarning() = default;
  TemplateWarning(int atLine, std::string what, std::string ofKind = "", int atColumn = 0)
      : line(atLine), text(std::move(what)), kind(std::move(ofKind)), column(atColumn) {}

  int line = 0;      // 1-based line of the template; 0 for the template as a whole
  std::string text;  // one sentence, without the line number
  std::string kind;  // what kind of surprise, a word such as "marker-slip"; "" for the policy's
  int column = 0;    // 1-based byte in the line where it stands; 0 for the line as a whole
};

// Every warning of the traced template, ordered by line (0 first):
// - a marker word in the table or after it, where it is not recognised;
// - "<table" in other than capitals in the heading, which does not start the table;
// - a marker word lost because an earlier word of the marker order took the line;
// - a slot filled twice, the later line replacing the earlier;
// - a row prototype without "_PROP_", "_VALUE_" or "_UNIT_";
// - a link line without "_DEST_", or without a "_VALUE_" after it;
// - an "</TR>" that the table's cutting does not see;
// - a table that ends early, and a template without a table;
// - a word in marker form (capitals and underscores between underscores)
//   that is no marker word but a few letters away from one, with that one.
std::vector<TemplateWarning> template_warnings(const std::vector<TemplateLineTrace>& trace);

// Every word that a template may hold for the report to fill in, heading
// markers ("!_APPENDIX_HEADER_" with its "!") and the words that the lines
// they decide hold ("_PROP_", "_AT_ITEM_" ...). The texts are static.
std::vector<std::string_view> template_marker_words();

// Orders warnings by line (0 first), those of one line as they came.
void order_by_line(std::vector<TemplateWarning>& warnings);

}  // namespace repgen
