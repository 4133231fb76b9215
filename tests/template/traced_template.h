// The parser's line trace of a template, for the tests of the checks that
// read it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "template/template_check.h"
#include "template/template_parser.h"

namespace repgen {

inline std::vector<TemplateLineTrace> trace_of_file(const std::string& path) {
  CReportTemplate reportTemplate(path.c_str());
  testing_support::CapturedOutput captured;
  std::vector<TemplateLineTrace> trace;
  EXPECT_EQ(rep_gen_read_template(reportTemplate, captured.out(), &trace), 1) << path;
  return trace;
}

inline std::vector<TemplateLineTrace> trace_of(const std::string& text) {
  testing_support::TempDir dir;
  const std::string path = dir.file("template.html");
  testing_support::write_file(path, text);
  return trace_of_file(path);
}

// Warnings as (line, text) pairs, which a test can spell out whole.
using Warnings = std::vector<std::pair<int, std::string>>;

inline Warnings as_pairs(const std::vector<TemplateWarning>& warnings) {
  Warnings pairs;
  for (const TemplateWarning& w : warnings) pairs.emplace_back(w.line, w.text);
  return pairs;
}

}  // namespace repgen
