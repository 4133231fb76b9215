/*
 * Turns the SOURCE_DATE_EPOCH environment variable into a time: unset returns the defaults, a
 * rejected value sets problem and leaves when alone.
 */
#include "project/source_date_epoch.h"

#include <cstdlib>
#include <string_view>

namespace host {

namespace {

// 9999-12-31 23:59:59 UTC: the last instant a four-digit year shows.
constexpr long long kLastSecond = 253402300799LL;

}  // namespace

SourceDateEpoch source_date_epoch() {
  SourceDateEpoch epoch;
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (!value) return epoch;
  epoch.set = true;
  const std::string_view text = value;
  const auto shown = [text] { return "SOURCE_DATE_EPOCH is \"" + std::string(text) + "\""; };
  // An empty value is refused here, as the loop below would read it as 0.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    epoch.problem = shown() + ", not a plain number of seconds since 1970-01-01 00:00:00 UTC "
                              "(digits only, as date +%s prints it)";
    return epoch;
  }
  long long seconds = 0;
  for (char c : text) {
    seconds = seconds * 10 + (c - '0');
    // Checking after each digit keeps seconds at most 253402300799 before the next multiplication,
    // so no length of input overflows it; "007" gives 7.
    if (seconds > kLastSecond) {
      epoch.problem = shown() + ", a date after the year 9999";
      return epoch;
    }
  }
  epoch.when = static_cast<std::time_t>(seconds);
  return epoch;
}

}  // namespace host
