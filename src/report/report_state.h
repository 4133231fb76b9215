// Process-wide state that links one report to the next.
//
// gDone_obj_list: names of the objects whose tables were written; every
// report skips them. gReportedBlocks: blocks that had follow-up reports
// (consulted when a multi-item report appends). gItemsEndLine: the
// template's items-end line of the last report that returned 1, written by
// the terminate step. The host calls the library from one thread at a time.
#pragma once

#include <string>

#include "host/host_list.h"

namespace repgen {

extern host::List* gDone_obj_list;
extern host::List* gReportedBlocks;
extern std::string gItemsEndLine;

// The done-object list, created first when a host forgot to (as if it had
// called tav_gDone_obj_list_create).
host::List* done_obj_list();
// The reported-blocks list, created when first needed.
host::List* reported_blocks();

// Deletes an existing done-object list, then makes a new empty one; empties
// gReportedBlocks.
host::List* tav_gDone_obj_list_create();
// Deletes the done-object list (nothing when there is none); empties gReportedBlocks.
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
