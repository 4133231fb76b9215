// The design data file "BPROJID" with its records: whatever the file holds,
// every item gets exactly the lines that belong to it by the variant rule,
// in file order, and the table has one row per record. The file is rewritten
// for every input, as a host may rewrite it between two reports.
//
// Input: the design data file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "costs/design_data.h"
#include "fuzz_input.h"
#include "fuzz_workspace.h"
#include "project/project.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "design data: %s\n", what);
    std::abort();
  }
}

// Items of the store "proj" by their reference-number texts, which read as
// 12, 12, 7, -3, 0, 0, 5, a number past the range of int, and one that
// holds a zero byte.
constexpr std::string_view kProject = R"({"stores": {"proj": {
  "A": {"attributes": {"__ov__REFERENCE_NUMBER": "12"}},
  "B": {"attributes": {"__ov__REFERENCE_NUMBER": "0012"}},
  "C": {"attributes": {"__ov__REFERENCE_NUMBER": " 7 "}},
  "D": {"attributes": {"__ov__REFERENCE_NUMBER": "-3"}},
  "E": {"attributes": {"__ov__REFERENCE_NUMBER": "0"}},
  "F": {"attributes": {"__ov__REFERENCE_NUMBER": "abc"}},
  "G": {"attributes": {"__ov__REFERENCE_NUMBER": "+5"}},
  "H": {"attributes": {"__ov__REFERENCE_NUMBER": "99999999999"}},
  "I": {"attributes": {"__ov__REFERENCE_NUMBER": "1 2"}},
  "J": {"attributes": {}}
}}})";
// Each item with the number its reference number reads as; none for the
// item without one and for the item that is not in the store.
struct Item {
  std::string_view name;
  bool hasRef;
  long long ref;
};
constexpr Item kItems[] = {{"A", true, 12}, {"B", true, 12}, {"C", true, 7},
                           {"D", true, -3}, {"E", true, 0},  {"F", true, 0},
                           {"G", true, 5},  {"H", true, 99999999999LL}, {"I", true, 1},
                           {"J", false, 0}, {"K", false, 0}};

int as_int(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

std::string field(std::string_view line, int n) {
  for (int i = 1; i < n; ++i) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) return {};
    line.remove_prefix(bar + 1);
  }
  return std::string(line.substr(0, line.find('|')));
}

struct Expected {
  std::string parameter, value, units;
  int variant;
};

// The item's lines by the rule: its variant-1 lines when it has any,
// otherwise its variant-0 lines, in file order.
std::vector<Expected> expected_records(std::string_view file, int ref) {
  std::vector<Expected> kept[2];
  while (!file.empty()) {
    std::size_t end = file.find('\n');
    end = end == std::string_view::npos ? file.size() : end + 1;
    const std::string_view line = file.substr(0, end);
    file.remove_prefix(end);
    if (as_int(field(line, 14)) != ref) continue;
    const int variant = as_int(field(line, 1)) % 10;
    if (variant == 0 || variant == 1)
      kept[variant].push_back({field(line, 4), field(line, 5), field(line, 7), variant});
  }
  return kept[1].empty() ? kept[0] : kept[1];
}

std::size_t count_feeds(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::workspace();  // the file is read from the current directory
  check(host::load_project_text(kProject, "design.json"), "the items did not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file = fuzzing::as_text(data, size);
  fuzzing::put_file("BPROJID", file);
  for (const Item& item : kItems) {
    repgen::CDesignData design(item.name);
    std::vector<Expected> expected;
    // A number past the range of int reads as atoi gives it.
    if (item.hasRef) expected = expected_records(file, as_int(std::to_string(item.ref)));
    std::size_t n = 0;
    for (const repgen::DesignRecord* r = design.records; r; r = r->next, ++n) {
      check(n < expected.size(), "more records than the item has lines");
      check(r->parameter == expected[n].parameter && r->value == expected[n].value &&
                r->units == expected[n].units && r->variant == expected[n].variant,
            "a record differs from its line");
    }
    check(n == expected.size(), "records are missing");
    check(design.HasData() == (n > 0), "HasData disagrees with the records");
    check(count_feeds(design.GetHtmlTable()) == 6 + n, "the table has rows missing or too many");
  }
  return 0;
}
