// Whether a text is a number: the one rule behind TavUtilIsDouble and the
// host's convert_todouble.
#pragma once

#include <string_view>

namespace host {

struct NumberReading {
  // The text holds no character other than a blank or a control character
  // (the empty text included); nothing was read.
  bool blank = false;
  // strtod, which skips leading white space, read the text to its end.
  bool whole = false;
  // What strtod read; 0 when it could read nothing.
  double value = 0;
};

// Reads text as strtod does, in the locale in force. An inner zero byte ends
// what strtod sees, so such a text is not whole.
NumberReading read_number(std::string_view text);

}  // namespace host
