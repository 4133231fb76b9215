// The "report" object of a project file: defaults for the command's
// multi-item report. The library reads nothing of it; the loader keeps it as
// the file has it, each member with the kind of its value, so that the
// command can check and use it without reading the file again.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace host {

struct ReportMember {
  enum class Kind { kText, kBoolean, kOther };
  Kind kind = Kind::kOther;
  std::string text;   // kText
  bool flag = false;  // kBoolean
};

struct ReportObject {
  bool given = false;   // the file has "report"
  bool object = false;  // and it is an object
  // Key -> member, in byte order of the keys; of a key given twice, the last.
  std::map<std::string, ReportMember, std::less<>> members;
};

}  // namespace host
