// The items of a store that a name it does not have most likely meant: a
// user types the tag ("C-101") or the display name where the item's whole
// name is wanted, or slips a letter.
#pragma once

#include <string>
#include <vector>

namespace repgen::cli {

// At most three item names of the store: those whose code, name after the
// code, display name or a word of these (such as the tag "C-101") is the
// given name, letter case aside, when there are any; else those within a
// few edits of one of these or of the whole name (the given name's own tag
// counts too), nearest first. Empty when none is near.
std::vector<std::string> item_suggestions(const std::string& given,
                                          const std::vector<std::string>& stored,
                                          const std::string& itemStore);

// "; did you mean \"A\"?" (or "\"A\" or \"B\"?"), or without suggestions where
// to find the names.
std::string did_you_mean(const std::vector<std::string>& suggestions);

}  // namespace repgen::cli
