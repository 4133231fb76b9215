/*
 * Records the report value in a ReportObject; member_named must come first, since the other member
 * calls write through member_.
 */
#include "project/report_capture.h"

#include <string>

namespace host::project_file {

void ReportCapture::object_begins(ReportObject& report) {
  report.given = true;
  report.object = true;
}

void ReportCapture::other_value(ReportObject& report) { report.given = true; }

void ReportCapture::member_named(ReportObject& report, std::string_view name) {
  // Map elements stay in place, so member_ survives later insertions; the reset drops an earlier
  // duplicate's value.
  member_ = &report.members[std::string(name)];
  *member_ = ReportMember();
}

void ReportCapture::member_text(std::string_view text) { member_->text = text; }

void ReportCapture::member_flag(bool flag) { member_->flag = flag; }

void ReportCapture::member_is(ReportMember::Kind kind) { member_->kind = kind; }

}  // namespace host::project_file
