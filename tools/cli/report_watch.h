// repgen report --watch (and repgen preview --watch): the report written,
// then written again whenever one of the files it is made from changes (the
// template, the project file, the items file, BPROJID, the costs report
// files), until Ctrl-C.
#pragma once

#include <functional>

#include "cli/report_command.h"

namespace repgen::cli {

// Writes the report (a failure of this first report throws Failure, as a
// plain run does), then polls the inputs' file times every 300 ms and
// writes the report again after a change, each rewrite all or nothing like a
// plain run and told by its own success line; a rewrite that fails shows
// its error and the watch goes on. Returns when Ctrl-C (SIGINT) arrives
// between rewrites. Refuses (Failure, bad input) --append and --no-finish:
// a watch writes whole reports. While it watches, the reports have the
// template's reload lines (none with --pdf, whose print is of the report as
// it stands); when Ctrl-C ends it, the report is written once more without
// them, as a plain run writes it.
// written is called after the first report.
void watch_report(const ReportRequest& request, const std::function<void()>& written = {});

}  // namespace repgen::cli
