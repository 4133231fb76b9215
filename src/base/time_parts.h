// A moment split into calendar parts, in UTC or in the local time zone, the
// same way on every platform.
#pragma once

#include <ctime>

namespace host {

// False when the moment cannot be shown in the calendar.
bool utc_time_parts(std::time_t when, std::tm& parts);
bool local_time_parts(std::time_t when, std::tm& parts);

}  // namespace host
