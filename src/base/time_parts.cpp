#include "base/time_parts.h"

#include <climits>
#include <cstdint>

namespace host {

// UTC is worked out here rather than by gmtime, so that every moment comes
// out the same on every platform: the Windows C runtime has no calendar
// before 1970. Days count the proleptic Gregorian calendar from 1970-01-01.
bool utc_time_parts(std::time_t when, std::tm& parts) {
  const std::int64_t seconds = static_cast<std::int64_t>(when);
  std::int64_t days = seconds / 86400;
  std::int64_t second = seconds % 86400;
  if (second < 0) second += 86400, --days;
  // The year from March to February, so that the leap day comes last; 400
  // years are 146097 days.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  if (year - 1900 > INT_MAX || year - 1900 < INT_MIN) return false;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  static const int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  parts = std::tm{};
  parts.tm_year = static_cast<int>(year - 1900);
  parts.tm_mon = static_cast<int>(month - 1);
  parts.tm_mday = static_cast<int>(day);
  parts.tm_yday = kDaysBeforeMonth[month - 1] + static_cast<int>(day) - 1 + (leap && month > 2 ? 1 : 0);
  // 1970-01-01 was a Thursday.
  parts.tm_wday = static_cast<int>(((days % 7) + 11) % 7);
  parts.tm_hour = static_cast<int>(second / 3600);
  parts.tm_min = static_cast<int>(second / 60 % 60);
  parts.tm_sec = static_cast<int>(second % 60);
  return true;
}

// The thread-safe local time: POSIX names it localtime_r, the Windows C
// runtime localtime_s, with the arguments the other way round and an error
// number for a result.
#ifdef _WIN32
bool local_time_parts(std::time_t when, std::tm& parts) { return localtime_s(&parts, &when) == 0; }
#else
bool local_time_parts(std::time_t when, std::tm& parts) {
  return localtime_r(&when, &parts) != nullptr;
}
#endif

}  // namespace host
