// What the library needs around the reports of one command: the list of
// objects already reported, the item list handed to it, and where its
// messages go.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_list.h"

namespace repgen::cli {

// The done-object list lives from the start of the run to its end, so each
// object is reported once within the run.
class ReportRun {
public:
  ReportRun();
  ~ReportRun();
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;
};

// A host list of texts, owned by the object.
class HostList {
public:
  explicit HostList(const std::vector<std::string>& texts);
  ~HostList();
  HostList(const HostList&) = delete;
  HostList& operator=(const HostList&) = delete;
  const host::List* get() const { return list_; }

private:
  host::List* list_;
};

// Sends every message of the library to standard error, as "repgen: <text>".
void show_library_messages_on_stderr();

}  // namespace repgen::cli
