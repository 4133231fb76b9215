// The project file's "report" object, captured as the file is read: the
// command takes its options from it, so every member is kept with the kind
// of its value, and anything else the file puts there is only noted. Its
// calls are out of line: they are the reader's rare path, kept out of the
// loop that reads every value.
#pragma once

#include <string>
#include <string_view>

#include "project/report_object.h"

namespace host::project_file {

class ReportCapture {
public:
  // "report" opens an object: its members follow.
  void object_begins(ReportObject& report);
  // "report" holds an array or a plain value: it is given, and has no members.
  void other_value(ReportObject& report);

  // A member's key. Of a key given twice the last counts, as it did for
  // the command.
  void member_named(ReportObject& report, std::string_view name);
  // The member's value: its text or its flag, and the kind of value it is
  // (a number, null, object or array is kept only as there).
  void member_text(std::string_view text);
  void member_flag(bool flag);
  void member_is(ReportMember::Kind kind);

private:
  ReportMember* member_ = nullptr;  // the member being read
};

}  // namespace host::project_file
