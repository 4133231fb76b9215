// The summary-cost text of an item, parsed and written as the cost table,
// with one of a few currency symbols in the store, some of which look like
// the table's own words and markers.
//
// Input: one byte that chooses the currency, then the summary-cost text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "costs/summary_costs.h"
#include "fuzz_input.h"
#include "project/project_loader.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "summary costs: %s\n", what);
    std::abort();
  }
}

// Project files with a currency symbol each (none in the first).
constexpr std::string_view kCurrencies[] = {
    R"({})",
    R"({"stores": {"STD": {"Standard Basis Input File": {"attributes": {"Currency Symbol": "$"}}}}})",
    R"({"stores": {"STD": {"Standard Basis Input File": {"attributes": {"Currency Symbol": "\u20ac"}}}}})",
    R"({"stores": {"STD": {"Standard Basis Input File": {"attributes": {"Currency Symbol": "_VALUE_ Material _MATERIAL_"}}}}})",
    R"({"stores": {"STD": {"Standard Basis Input File": {"attributes": {"Currency Symbol": ["US", "$"]}}}}})",
};
constexpr std::size_t kCurrencyCount = sizeof kCurrencies / sizeof kCurrencies[0];

std::size_t count_feeds(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static std::size_t loaded = kCurrencyCount;
  const std::size_t choice = data[0] % kCurrencyCount;
  if (choice != loaded) {
    check(host::load_project_text(kCurrencies[choice], "currency.json"), "no currency project");
    loaded = choice;
  }
  // The attribute reaches the report as a C text.
  const std::string text = fuzzing::c_text(fuzzing::as_text(data + 1, size - 1));

  repgen::CSummaryCosts costs;
  costs.Parse(text.c_str());
  const std::string table = costs.WriteHtmlTable();

  // One line per category, each of three category lines, and eight fixed
  // line feeds around them; only a currency symbol can bring more.
  const std::size_t categories = (count_feeds(text) + 2) / 3;
  check(costs.categories.size() == categories, "categories miscounted");
  if (count_feeds(costs.currency) == 0)
    check(count_feeds(table) == 8 + categories, "the table has lines missing or too many");
  for (std::size_t i = 0; i < costs.categories.size(); ++i)
    check(costs.categories[i]->index == static_cast<int>(i) + 1, "a category has another number");
  check(costs.total == text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1),
        "the total is not the text after the last line feed");

  repgen::CSummaryCosts empty;
  empty.Parse(nullptr);
  empty.Parse("");
  check(empty.categories.empty() && empty.currency.empty(), "an empty text filled the table");
  return 0;
}
