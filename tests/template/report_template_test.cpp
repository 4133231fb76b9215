#include "template/report_template.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace repgen {
namespace {

// The names themselves are checked where the parser fills each slot.
TEST(ReportTemplate, SlotsStartUnassignedAndReadAsEmpty) {
  CReportTemplate reportTemplate("report.htm");
  EXPECT_STREQ(reportTemplate.TemplatePath.Text(), "report.htm");
  std::set<std::string> names;
  for (int i = 0; i < CReportTemplate::kSlotCount; ++i) {
    const auto slot = static_cast<CReportTemplate::Slot>(i);
    const std::string name = CReportTemplate::slot_name(slot);
    EXPECT_FALSE(name.empty()) << i;
    names.insert(name);
    EXPECT_FALSE(reportTemplate.slot(slot).Assigned()) << name;
    // Reading an unfilled slot gives the empty text, never a null one.
    EXPECT_EQ(reportTemplate.text(slot), "") << name;
    EXPECT_STREQ(reportTemplate.slot(slot).Text(), "") << name;
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(CReportTemplate::kSlotCount));
  EXPECT_STREQ(CReportTemplate::slot_name(CReportTemplate::kSlotCount), "");
}

TEST(ReportTemplate, NullPathLeavesThePathUnassigned) {
  CReportTemplate reportTemplate(nullptr);
  EXPECT_FALSE(reportTemplate.TemplatePath.Assigned());
  EXPECT_EQ(reportTemplate.TemplatePath.Text(), nullptr);
}

}  // namespace
}  // namespace repgen
