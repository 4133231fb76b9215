/*
 * Loads the example project, fixes the epoch variable and writes a report on five items through
 * the C calls. The constructor prepares the host, the item list and the done-object list, many
 * writes the items into the temporary folder, and report joins the result and reads it back. The
 * destructor deletes the lists before it resets the host.
 */
#include "plant_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

namespace {

const std::string kPlant = REPGEN_EXAMPLES "/plant";

}  // namespace

PlantRun::PlantRun() : cwd_(kPlant), epoch_("SOURCE_DATE_EPOCH"), items_(list2_create()) {
  // epoch_ is constructed in the initializer list, so it already exists when the variable changes
  // here.
  set_env("SOURCE_DATE_EPOCH", "1700000000");
  EXPECT_EQ(repgen_host_load_project((kPlant + "/project.json").c_str()), 1)
      << repgen_host_last_error();
  for (const char* item : {"EQP TOWER     C-101 Debutanizer",
                           "EQP HEATEXCH  E-101 Feed/bottoms exchanger",
                           "EQP VESSEL    V-101 Reflux drum", "EQP PUMP      P-101A Reflux pump",
                           "PLT PIPING    Unit 100 process piping"})
    list2_append_to_end(items_, item, 0);
  done_ = tav_gDone_obj_list_create();
}

PlantRun::~PlantRun() {
  tav_gDone_obj_list_delete();
  list2_delete(items_);
  repgen_host_reset();
}

int PlantRun::many(int append) {
  const std::string out = path("report.htm");
  return rep_gen_html_report_many("proj", items_, "process", "size", out.c_str(), append, 1,
                                  REPGEN_TEMPLATES "/report.html", "Gas Plant Unit 100",
                                  "Base case", "costs");
}

std::string PlantRun::report() {
  done_ = tav_gDone_obj_list_create();
  // many runs with append 0 here; a zero from it or from the terminating call gives "<failed>" in
  // place of the text.
  if (!many()) return "<failed>";
  if (!rep_gen_terminate_report(path("report.htm").c_str())) return "<failed>";
  return read_file(path("report.htm"));
}

std::map<std::string, std::string> PlantRun::files() const {
  std::map<std::string, std::string> found;
  for (const std::string& name : files_in(dir_.path())) found[name] = read_file(dir_.path() / name);
  return found;
}

}  // namespace testing_support
