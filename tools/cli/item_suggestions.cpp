#include "cli/item_suggestions.h"

#include <algorithm>
#include <string_view>

#include "base/ascii_fold.h"
#include "base/closest_words.h"
#include "report/item_facts.h"

namespace repgen::cli {

namespace {

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first word of a text.
std::string_view first_word(std::string_view text) { return text.substr(0, text.find(' ')); }

// text without blanks at its ends, each run of blanks inside made one.
std::string single_blanks(std::string_view text) {
  std::string single;
  for (char c : trimmed(text))
    if (c != ' ' || single.empty() || single.back() != ' ') single += c;
  return single;
}

// Each word of text, as a form of the name to match.
void add_words(std::vector<std::string_view>& forms, std::string_view text) {
  while (!text.empty()) {
    const std::string_view word = first_word(text);
    forms.push_back(word);
    text = trimmed(text.substr(word.size()));
  }
}

}  // namespace

std::vector<std::string> item_suggestions(const std::string& given,
                                          const std::vector<std::string>& stored,
                                          const std::string& itemStore) {
  // Runs of blanks count as one: "EQP TOWER C-101" is the column's name
  // with its blanks lost.
  const std::string wanted = single_blanks(given);
  // A whole name whose code is an item's code is near that item by its tag:
  // "EQP PUMP      P-999" and "EQP PUMP      P-101A Reflux pump".
  const std::string_view givenCode = trimmed(item_code(trimmed(given)));
  const std::string givenTag(first_word(trimmed(after_item_code(trimmed(given)))));
  std::vector<host::Nearness> candidates;
  for (const std::string& name : stored) {
    const std::string display = item_display_name(itemStore, name);
    const std::string_view code = trimmed(item_code(name));
    const std::string_view rest = trimmed(after_item_code(name));
    const std::string_view displayRest = trimmed(after_item_code(display));
    const std::string wholeName = single_blanks(name), wholeDisplay = single_blanks(display);
    std::vector<std::string_view> forms = {wholeName, code, rest, wholeDisplay, displayRest};
    add_words(forms, rest);
    add_words(forms, displayRest);
    std::vector<std::string_view> asked = {wanted};
    if (!givenTag.empty() && host::FoldEqual{}(givenCode, code)) asked.push_back(givenTag);
    std::size_t distance = std::string::npos;
    for (std::string_view question : asked)
      for (std::string_view form : forms) {
        if (question.empty() || form.empty()) continue;
        const std::size_t edits = host::edit_distance(question, form, true);
        if (edits <= host::slip_limit(question.size())) distance = std::min(distance, edits);
      }
    if (distance != std::string::npos) candidates.push_back({name, distance});
  }
  // A name that one item's tag, code or display name is exactly: that item
  // (or those) alone, not its near neighbours as well.
  std::size_t limit = std::string::npos;
  for (const host::Nearness& candidate : candidates)
    if (candidate.distance == 0) limit = 0;
  return host::nearest(std::move(candidates), limit, 3);
}

std::string did_you_mean(const std::vector<std::string>& suggestions) {
  if (suggestions.empty()) return "; repgen items lists the items of the store";
  return "; did you mean " + host::quoted_choices(suggestions) + "?";
}

}  // namespace repgen::cli
