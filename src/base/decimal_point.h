// The decimal point of the locale in force, as strtod and atof read it.
#pragma once

#if __has_include(<langinfo.h>)
#include <langinfo.h>
#define REPGEN_HAS_LANGINFO 1
#else
#include <clocale>
#define REPGEN_HAS_LANGINFO 0
#endif

namespace repgen {

// The whole point, which a few locales write with more than one byte.
// nl_langinfo answers without filling localeconv's whole record, which
// matters to callers that ask for every text they read.
inline const char* locale_decimal_point_text() {
#if REPGEN_HAS_LANGINFO
  return nl_langinfo(RADIXCHAR);
#else
  return std::localeconv()->decimal_point;
#endif
}

// Its first byte.
inline char locale_decimal_point() { return *locale_decimal_point_text(); }

}  // namespace repgen
