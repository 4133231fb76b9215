// The template parser on any file: it must read every line once, lose
// nothing of the table, and never write past a buffer, whatever the lines
// hold or however long they are.
//
// Input: the template file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_workspace.h"
#include "template/content_policy.h"
#include "template/report_output.h"
#include "template/report_template.h"
#include "template/template_check.h"
#include "template/template_parser.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "template parser: %s\n", what);
    std::abort();
  }
}

// The file from its first line holding "<TABLE" on: what the four table
// slots must hold between them. Empty when no line holds it.
std::string table_part(const std::string& file) {
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find('\n', start);
    end = end == std::string::npos ? file.size() : end + 1;
    if (std::string_view(file).substr(start, end - start).find("<TABLE") != std::string_view::npos)
      return file.substr(start);
    start = end;
  }
  return {};
}

struct Parse {
  int result = -1;
  std::string output;
  std::vector<std::string> slots;
};

Parse parse(const char* path, std::vector<repgen::TemplateLineTrace>* trace) {
  Parse p;
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  check(memory != nullptr, "no memory stream");
  {
    repgen::CReportTemplate record(path);
    repgen::ReportOutput out(memory);
    p.result = repgen::rep_gen_read_template(record, out, trace);
    for (int i = 0; i < repgen::CReportTemplate::kSlotCount; ++i)
      p.slots.push_back(record.text(static_cast<repgen::CReportTemplate::Slot>(i)));
    check(!out.failed(), "writing the heading failed");
  }
  std::fclose(memory);
  p.output.assign(buffer, size);
  std::free(buffer);
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(fuzzing::as_text(data, size));
  fuzzing::put_file("template.html", file);

  std::vector<repgen::TemplateLineTrace> trace;
  const Parse traced = parse("template.html", &trace);
  check(traced.result == 1, "a readable template did not give 1");

  using T = repgen::CReportTemplate;
  const std::string table = traced.slots[T::kTableHead] + traced.slots[T::kTableRow] +
                            traced.slots[T::kTableEnd] + traced.slots[T::kTrailer];
  check(table == table_part(file), "the table slots do not hold the table part of the file");

  // Every line once, in order, whole.
  std::string lines;
  for (const auto& entry : trace) lines += entry.text;
  check(lines == file, "the trace does not give back the file");
  check(trace.empty() || trace.back().line == static_cast<int>(trace.size()), "lines miscounted");

  // The checks of check-template read the same trace: every warning on a
  // line of the file (or 0, the whole file), in line order.
  for (const auto& warnings : {repgen::template_warnings(trace), repgen::content_policy_warnings(trace)}) {
    int previous = 0;
    for (const repgen::TemplateWarning& warning : warnings) {
      check(warning.line >= previous && warning.line <= static_cast<int>(trace.size()) &&
                !warning.text.empty(),
            "a warning out of place");
      previous = warning.line;
    }
  }

  const Parse plain = parse("template.html", nullptr);
  check(plain.result == traced.result && plain.output == traced.output &&
            plain.slots == traced.slots,
        "the trace changed the parse");
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A fixed date, so that a crash found at one time repeats at another.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  fuzzing::workspace();
  const Parse none = parse(nullptr, nullptr);
  check(none.result == 0 && none.output.empty(), "a template without a path was read");
  const Parse missing = parse("no such template.html", nullptr);
  check(missing.result == 0 && missing.output.empty(), "a missing template was read");
  return 0;
}
