// SOURCE_DATE_EPOCH: the instant that a build meant to be reproducible gives
// for "now", as a plain count of seconds since 1970-01-01 00:00:00 UTC.
// The command refuses a value it cannot use; the date of a report falls back
// to the local time.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace host {

struct SourceDateEpoch {
  bool set = false;                 // the variable is in the environment
  std::optional<std::time_t> when;  // its instant, when the value is usable
  std::string problem;              // why it is not, when it is set and not usable
};

// Reads the environment. A usable value is digits only, no sign, no blank,
// no fraction or exponent, and at most the last second of the year 9999.
SourceDateEpoch source_date_epoch();

}  // namespace host
