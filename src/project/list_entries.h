// The host list as our project host keeps it: the entries in order, and a
// count of each text that answers membership in one look.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/host_list.h"
#include "project/name_counts.h"

struct repgen_list {
public:
  // Nonzero when an entry equals text (ASCII letter case ignored); the same
  // answer as list2_member.
  int Contains(std::string_view text) const;

  struct Entry {
    std::string text;
    long long value = 0;
  };
  std::vector<Entry> entries;
  // Text (ASCII letter case ignored) -> number of entries equal to it. Built
  // on the first membership question and kept up to date from then on, so
  // that lists nobody asks (an object's attribute lists) cost no map.
  mutable host::NameCounts counts;
  mutable bool counted = false;
};
