/*
 * Keeps the report lists and the items-end lines in process-wide variables without a lock, so
 * callers must take turns. Both lists start null and are made on first request. A mark records
 * their lengths, and restoring it trims them back to those.
 */
#include "report/report_state.h"

#include <map>

namespace repgen {

host::List* gDone_obj_list = nullptr;
host::List* gReportedBlocks = nullptr;

namespace {
std::map<std::string, std::string, std::less<>>& items_end_lines() {
  static std::map<std::string, std::string, std::less<>> lines;
  return lines;
}

// Frees the list, so a pointer got earlier from reported_blocks() dangles; the null makes the next
// call create a new one.
void forget_reported_blocks() {
  host::list2_delete(gReportedBlocks);
  gReportedBlocks = nullptr;
}

// Keeps the first count entries of list.
void keep_first(host::List* list, int count) {
  if (host::list2_length(list) <= count) return;
  int position = 0;
  // Counts slots and ignores their texts: with count 2 and four entries, positions 0 and 1 stay.
  host::list2_keep_slots(list, nullptr, [&](std::string_view) { return position++ < count; });
}
}  // namespace

const std::string* kept_items_end_line(std::string_view mainPath) {
  const auto& lines = items_end_lines();
  const auto found = lines.find(mainPath);
  // Points into the map, so it dangles once this path's line is forgotten.
  return found == lines.end() ? nullptr : &found->second;
}

void keep_items_end_line(std::string_view mainPath, std::string line) {
  items_end_lines().insert_or_assign(std::string(mainPath), std::move(line));
}

void forget_items_end_line(std::string_view mainPath) {
  auto& lines = items_end_lines();
  const auto found = lines.find(mainPath);
  if (found != lines.end()) lines.erase(found);
}

host::List* done_obj_list() {
  if (!gDone_obj_list) gDone_obj_list = host::list2_create();
  return gDone_obj_list;
}

host::List* reported_blocks() {
  if (!gReportedBlocks) gReportedBlocks = host::list2_create();
  return gReportedBlocks;
}

host::List* tav_gDone_obj_list_create() {
  host::List* list = done_obj_list();
  keep_first(list, 0);
  forget_reported_blocks();
  return list;
}

void tav_gDone_obj_list_delete() {
  keep_first(gDone_obj_list, 0);
  forget_reported_blocks();
}

ReportListsMark::ReportListsMark()
    : doneObjects_(host::list2_length(gDone_obj_list)),
      reportedBlocks_(host::list2_length(gReportedBlocks)) {}

// Only shortens: entries removed since the mark do not come back.
void ReportListsMark::restore() const {
  keep_first(gDone_obj_list, doneObjects_);
  keep_first(gReportedBlocks, reportedBlocks_);
}

}  // namespace repgen
