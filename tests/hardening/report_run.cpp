/*
 * Sets up a temporary folder, the loaded project and the done-object list in the constructor, so
 * that report() can fill a host list, generate the report and join it there, and drops the list
 * and the host state in the destructor.
 */
#include "report_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "project/project.h"
#include "repgen/repgen.h"

namespace hardening {

// dir_ is declared before cwd_, so the folder exists when its path is read here, and cwd_ is
// destroyed first.
ReportRun::ReportRun(std::string_view projectJson) : cwd_(dir_.path()) {
  testing_support::load_project(projectJson);
  put("template.html", kTemplate);
  std::filesystem::create_directories(dir_.path() / "costs");
  tav_gDone_obj_list_create();
}

ReportRun::~ReportRun() {
  tav_gDone_obj_list_delete();
  host::reset_host();
}

void ReportRun::put(const std::string& name, std::string_view content) {
  std::filesystem::create_directories(std::filesystem::path(dir_.file(name)).parent_path());
  testing_support::write_file(dir_.file(name), content);
}

std::string ReportRun::file(const std::string& name) const {
  return testing_support::read_file(dir_.file(name));
}

std::string ReportRun::report(const std::vector<const char*>& items, std::string_view templatePath,
                              const std::string& reportPath) {
  repgen_list* list = list2_create();
  for (const char* item : items) list2_append_to_end(list, item, 0);
  // A string_view need not end in a zero byte, so c_str() needs this copy.
  const std::string templateText(templatePath);
  EXPECT_EQ(rep_gen_html_report_many("proj", list, "process", "size", reportPath.c_str(), 0, 1,
                                     templateText.c_str(), "Gas Plant", "Base case", "costs"),
            1);
  list2_delete(list);
  EXPECT_EQ(rep_gen_terminate_report(reportPath.c_str()), 1);
  return file(reportPath);
}

}  // namespace hardening
