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
  const std::string templateText(templatePath);
  EXPECT_EQ(rep_gen_html_report_many("proj", list, "process", "size", reportPath.c_str(), 0, 1,
                                     templateText.c_str(), projectName.c_str(), scenarioName.c_str(),
                                     "costs"),
            1);
  list2_delete(list);
  EXPECT_EQ(rep_gen_terminate_report(reportPath.c_str()), 1);
  return file(reportPath);
}

std::string one_item_report(const OneItemReport& p) {
  const std::string cell = "<TD ALIGN=LEFT VALIGN=MIDDLE>";
  return "<! TAV ONE FILE>\n" + p.heading + "<PROJECT>_PR_START_ " + p.project + "</PROJECT>\n\n" +
         "<TOC HREF=" + p.anchor + ">" + p.shown + "</TOC>\n" +
         "<END>_PR_END_</END>\n<ITEMS>_IT_END_</ITEMS>\n" +
         "<BR><BR><HR><BR><BR><SOURCE>" + p.source + "</SOURCE>\n\n<SCENARIO>" + p.scenario +
         "</SCENARIO>\n\n" + "<ITEM ID=" + p.anchor + ">" + p.shown + "</ITEM>\n\n" +
         "<CODE>EQP PUMP      </CODE>\n\n<NAME>" + p.name + "</NAME>\n\n" + p.excerpt +
         "<LINK HREF=" + p.blockAnchor + ">Process Data</LINK>\n" +
         "<LINK HREF=DesignData_" + p.anchor + ">Design Data</LINK>\n" +
         "<OBJECT ID=" + p.blockAnchor + ">Process Data<BR>Block Name : " + p.block + "\n</OBJECT>\n" +
         "\n<TABLE>\n<TR><TH>Parameter</TH></TR>\n\n" + p.rows + "</TABLE>\n\n" +
         "<WARNINGS>_WARN_START_\n\n<W>_WARN_BODY_ " + p.warnings + "</W>\n\n" +
         "</WARNINGS>_WARN_END_\n\n" + "<OBJECT ID=DesignData_" + p.anchor + ">Design Data</OBJECT>\n" +
         "<TABLE BORDER=2 ALIGN=CENTER WIDTH=80%> \t<CAPTION></CAPTION><TBODY>\n\n" +
         "<TR BGCOLOR=\"#80FFFF\"> \t" + cell + "<B>Parameter</B></TD> \t" + cell +
         "<B>Value</B></TD> \t" + cell + "<B>Units</B></TD> \t</TR>\n\n" +
         "<TR ALIGN=CENTER> \t" + cell + "<B>" + p.designRow + "</B></TD> \t" + cell + p.designValue +
         "</TD> \t" + cell + p.designUnits + "</TD> \t</TR>\n\n</TBODY></TABLE>\n\n" +
         "<BR>\n<BR><BR>" + p.heading + p.after;
}

}  // namespace hardening
