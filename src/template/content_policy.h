// The Content-Security-Policy of a template: the <meta http-equiv> in its
// heading that keeps a report safe to open whatever its store texts hold
// (they are written as HTML, unescaped), and the template's own scripts,
// which run under it by their hashes.
//
// Like the other checks of a template, this reads only the trace of one
// parse; it keeps nothing and touches no file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template/template_check.h"
#include "template/template_parser.h"

namespace repgen {

// The source expression that lets an inline script run by its hash,
// "'sha256-<base64>'", of the script's text as a browser hashes it: its line
// ends made line feeds.
std::string script_hash_source(std::string_view scriptText);

// Warnings about the policy of the traced template, ordered by line (0 for
// the template as a whole). The policy is looked for in the heading lines
// that a report writes, before "<body"; the template's scripts in the lines
// it writes as they stand (heading, table head and end, trailer).
// - the heading has no policy;
// - a policy inside the body, which browsers ignore;
// - no policy that allows no outside resources, has a default-src, and lets
//   no script run but scripts named by their hashes;
// - a script of the template that the policy does not let run, with the
//   hash to add;
// - a marker whose text comes from outside the template (the store, the
//   project, the host) and that the report writes before the first policy
//   in force, or in its line: the policy guards only what follows it.
std::vector<TemplateWarning> content_policy_warnings(const std::vector<TemplateLineTrace>& trace);

}  // namespace repgen
