// A report that an exception ends: the message it shows before it returns 0
// with its files rolled back.
#pragma once

#include <string>
#include <string_view>

namespace repgen {

// The message for the exception being handled (call it in a catch block):
// outOfMemory for a lack of memory, the file and why for an input that
// could not be opened, what() for any other standard exception.
std::string failure_message(std::string_view outOfMemory);

}  // namespace repgen
