// Warnings about a template read as the report is written: a template is a
// set of line patterns that the report writes in an order of its own (the
// heading, then the contents lines, then each item's lines, then the tables
// of the process blocks, each after the heading again), not a document read
// top to bottom. These find what that order undoes:
// - a marker word twice on a line that fills in only its first occurrence;
// - a line that a marker stores away from the heading while an element
//   written around it (<title>, <head>, a <div> ...) is open there: the line
//   is written later, outside it;
// - a marker word that its line keeps in the report (_PR_START_, _IT_END_
//   ...) outside an HTML comment, where it shows as text;
// - an element that the heading opens and does not close: the heading is
//   written again before each process block's tables, and each copy nests;
// - a message body line (_WARN_BODY_ ...) without its start or end line.
//
// Like the other checks, this reads only the trace of one parse.
#pragma once

#include <vector>

#include "template/template_check.h"
#include "template/template_parser.h"

namespace repgen {

std::vector<TemplateWarning> template_order_warnings(const std::vector<TemplateLineTrace>& trace);

}  // namespace repgen
