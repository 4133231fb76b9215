// The example plant's multi-item report, written through the C interface
// with whatever host is in force: the project loaded into our JSON host,
// the work done in the plant's folder (its design data file), the report
// written into a temporary folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "repgen/repgen.h"
#include "support/test_platform.h"
#include "support/test_support.h"

namespace testing_support {

class PlantRun {
public:
  PlantRun();
  ~PlantRun();
  PlantRun(const PlantRun&) = delete;
  PlantRun& operator=(const PlantRun&) = delete;

  // rep_gen_html_report_many over every item of the plant, with links, into
  // the temporary folder's "report.htm" (and its companion file); its result.
  int many(int append = 0);
  // A new done-object list, many, then rep_gen_terminate_report: the joined
  // report, or "<failed>".
  std::string report();
  // Every file of the temporary folder and what it holds.
  std::map<std::string, std::string> files() const;
  std::string path(const std::string& name) const { return dir_.file(name); }
  // The entries of the done-object list, which the run made.
  int done_count() const { return list2_length(done_); }

private:
  TempDir dir_;
  ChangeDir cwd_;
  KeptVariable epoch_;
  repgen_list* items_;
  repgen_list* done_ = nullptr;
};

}  // namespace testing_support
