// What the attribute-table tests share: a small template whose slots show
// every marker, a fresh done-object list and empty stage units per test, and
// one call of the table writer captured as text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_state.h"
#include "support/test_support.h"
#include "tables/object_tables.h"
#include "tables/stage_units.h"
#include "template/report_template.h"

namespace repgen {

class TableTest : public ::testing::Test {
protected:
  void SetUp() override {
    tav_gDone_obj_list_create();
    for (std::string* units :
         {&gStageFlowUnits, &gStageDutyUnits, &gStagePressureUnits, &gStageTemperatureUnits})
      units->clear();
    using T = CReportTemplate;
    set(T::kObjNameLine, "<h2>_OBJ_NAME_ | _OBJ_DISP_NAME_</h2>\n");
    set(T::kTableHead, "<table>\n");
    set(T::kTableRow, "<tr>_PROP_|_VALUE_|_UNIT_</tr>\n");
    set(T::kTableEnd, "</table>\n");
    set(T::kValueLinkLine, "<!--_TABLE_VALUE_LINK_--><a href=\"#_DEST_\">_VALUE_</a>\n");
    set(T::kNoteStartLine, "<notes>\n");
    set(T::kNoteBodyLine, "<n>_PROP_=_VALUE_</n>\n");
    set(T::kNoteEndLine, "</notes>\n");
    set(T::kWarnStartLine, "<warnings>\n");
    set(T::kWarnBodyLine, "<w>_PROP_=_VALUE_</w>\n");
    set(T::kWarnEndLine, "</warnings>\n");
    set(T::kErrorStartLine, "<errors>\n");
    set(T::kErrorBodyLine, "<e>_PROP_=_VALUE_</e>\n");
    set(T::kErrorEndLine, "</errors>\n");
    set(T::kSizeCalcStartLine, "<calcs>\n");
    set(T::kSizeCalcBodyLine, "<c>_PROP_=_VALUE_</c>\n");
    set(T::kSizeCalcEndLine, "</calcs>\n");
    set(T::kSizeNoteStartLine, "<snotes>\n");
    set(T::kSizeNoteBodyLine, "<s>_PROP_=_VALUE_</s>\n");
    set(T::kSizeNoteEndLine, "</snotes>\n");
  }

  void set(CReportTemplate::Slot slot, std::string_view text) { tmpl.slot(slot) = text; }

  // One call of the writer over the store "proc".
  std::string tables(std::vector<std::string> objects, std::vector<std::string> labels = {},
                     int makeLinks = 0, std::vector<std::string> excluded = {}) {
    testing_support::CapturedOutput out;
    testing_support::ListOf objectList(objects), labelList(labels), excludedList(excluded);
    EXPECT_EQ(rep_gen_object_tables(out.out(), "proc", objectList, tmpl, makeLinks, excludedList,
                                    labelList, done_obj_list()),
              1);
    return out.text();
  }

  // The whole output of one object in normal mode without messages: its
  // heading, its table and the given rows (each "name|value|unit").
  static std::string table_of(std::string_view object, std::string_view label,
                              std::initializer_list<std::string_view> rows) {
    std::string text = "<h2>" + std::string(object) + " | " + std::string(label) + "</h2>\n\n";
    text += "<table>\n\n";
    for (auto row : rows) text += "<tr>" + std::string(row) + "</tr>\n\n";
    text += "</table>\n\n";
    return text;
  }

  CReportTemplate tmpl{nullptr};
};

}  // namespace repgen
