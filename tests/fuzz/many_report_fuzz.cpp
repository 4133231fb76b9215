// A whole multi-item report through the C interface, as a host makes one:
// a fresh report, a second call that appends to it, the terminate step that
// joins the two files, a second terminate that must find nothing to do, and
// a single-object report of a block. Template, project, costs report file
// and design data file all come from the input.
//
// Input, cut at the separator: the template, the project file (JSON), the
// costs report file ("costs/costs.txt"), the design data file ("BPROJID"),
// and optionally the item names one per line (otherwise every object of the
// store "proj", and a name that is not in it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_workspace.h"
#include "host/object_store.h"
#include "project/project.h"
#include "repgen/repgen.h"
#include "report/report_state.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "many report: %s\n", what);
    std::abort();
  }
}

std::vector<std::string> messages;

void collect(const char* text, void*) { messages.emplace_back(text); }

std::vector<std::string> item_names(const std::string& piece) {
  std::vector<std::string> names;
  if (piece.empty()) {
    names = host::store_object_names("proj");
    names.emplace_back("EQP PUMP      P-999 not in the store");
    return names;
  }
  std::size_t start = 0;
  while (start <= piece.size()) {
    std::size_t end = piece.find('\n', start);
    if (end == std::string::npos) end = piece.size();
    names.push_back(piece.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

constexpr const char* kMain = "report.htm";
constexpr const char* kCompanion = "report.ht!";

int report(repgen_list* items, int append, int makeLinks, const char* processStore) {
  return rep_gen_html_report_many("proj", items, processStore, "size", kMain, append, makeLinks,
                                  "template.html", "Gas Plant", "Base case", "costs");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  fuzzing::workspace();
  fuzzing::put_folder("costs");
  repgen_host_set_message_handler(collect, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = fuzzing::split_input(data, size, 5);
  fuzzing::put_file("template.html", pieces[0]);
  fuzzing::put_file("costs/costs.txt", pieces[2]);
  fuzzing::put_file("BPROJID", pieces[3]);
  // A project that does not load leaves no stores, not the last input's.
  if (!host::load_project_text(pieces[1], "project.json")) host::reset_host();
  messages.clear();

  repgen_list* items = list2_create();
  for (const std::string& name : item_names(pieces[4])) list2_append_to_end(items, name.c_str(), 0);
  list2_append_to_end(items, nullptr, 0);

  tav_gDone_obj_list_create();
  check(report(items, 0, 1, "process") == 1, "a fresh report failed");
  check(report(items, 1, 0, nullptr) == 1, "an appending report failed");
  check(messages.empty(), "a report that worked showed a message");

  const std::string mainBefore = fuzzing::file_text(kMain);
  const std::string companion = fuzzing::file_text(kCompanion);
  const std::string endLine = *repgen::kept_items_end_line(kMain);
  check(rep_gen_terminate_report(kMain) == 1, "the terminate step failed");
  check(!fuzzing::has_file(kCompanion), "the companion file is still there");
  check(fuzzing::file_text(kMain) == mainBefore + endLine + companion,
        "the joined file is not the main file, the end line and the companion file");
  // REPGEN_FUZZ_SHOW=1 shows the joined report of each input, to see what
  // an input exercises.
  if (std::getenv("REPGEN_FUZZ_SHOW")) std::fputs(fuzzing::file_text(kMain).c_str(), stdout);
  check(rep_gen_terminate_report(kMain) == 0, "a second terminate step found a companion file");
  check(fuzzing::file_text(kMain) == mainBefore + endLine + companion,
        "a second terminate step changed the main file");

  const std::vector<std::string> blocks = host::store_object_names("process");
  if (!blocks.empty())
    wrap_rep_gen_report_object_htm("block.htm", "process", blocks.front().c_str(), "template.html", 1);
  tav_gDone_obj_list_delete();

  list2_delete(items);
  fuzzing::drop_file(kMain);
  fuzzing::drop_file("block.htm");
  return 0;
}
