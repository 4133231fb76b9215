// Process-wide state that links one report to the next.
//
// gDone_obj_list: names of the objects whose tables were written; every
// report skips them. gReportedBlocks: blocks that had follow-up reports
// (consulted when a multi-item report appends). The items-end lines: for
// each main file, the template's items-end line of the last multi-item
// report written there that returned 1, written by the terminate step. The
// C interface lets one thread at a time in.
#pragma once

#include <string>
#include <string_view>

#include "host/host_list.h"

namespace repgen {

extern host::List* gDone_obj_list;
extern host::List* gReportedBlocks;

// The items-end line kept for the main file at mainPath (the path text as
// the report was given it), or null when no multi-item report of this
// process wrote there since its last join.
const std::string* kept_items_end_line(std::string_view mainPath);
void keep_items_end_line(std::string_view mainPath, std::string line);
void forget_items_end_line(std::string_view mainPath);

// The done-object list, created first when a host forgot to (as if it had
// called tav_gDone_obj_list_create).
host::List* done_obj_list();
// The reported-blocks list, created when first needed.
host::List* reported_blocks();

// The done-object list is one list for the life of the library, so that a
// handle the host keeps never names freed memory: made when first needed,
// then emptied, never freed. No list and an empty list are the same to
// every report.
//
// Empties the done-object list (making it first when there is none) and
// returns it; empties gReportedBlocks.
host::List* tav_gDone_obj_list_create();
// Empties the done-object list and gReportedBlocks.
void tav_gDone_obj_list_delete();

// How far the done-object and reported-blocks lists reached before a call,
// so that a call that fails forgets what it added to them: run again, it
// writes the same tables again rather than skipping them as written.
class ReportListsMark {
public:
  ReportListsMark();
  // Cuts both lists back to where they ended when the mark was taken.
  void restore() const;

private:
  int doneObjects_;
  int reportedBlocks_;
};

}  // namespace repgen
