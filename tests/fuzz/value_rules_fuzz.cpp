// The three value rules, through the library's own functions and through the
// C interface with buffers of exactly the room the interface promises to
// need, so that AddressSanitizer sees any write past it.
//
// Input: name, separator, value text, separator, width (decimal text).
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "repgen/repgen.h"
#include "tables/value_rules.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "value rules: %s\n", what);
    std::abort();
  }
}

// A heap copy of text with room for exactly room bytes (room > text size).
std::unique_ptr<char[]> c_buffer(const std::string& text, std::size_t room) {
  std::unique_ptr<char[]> buffer(new char[room]);
  std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
  return buffer;
}

void trim_value(const std::string& name, const std::string& value) {
  std::string v = value;
  std::string unit = "left over";
  const int shown = repgen::TavUtilTrimValue(name, v, unit);
  check(shown == 0 || shown == 1, "TavUtilTrimValue gave neither 0 nor 1");
  check(v.size() <= value.size(), "TavUtilTrimValue made the value longer");
  check(unit.size() <= 254, "unit longer than 254");

  // The C form: the value in a buffer of its own size, the unit in 255 bytes.
  auto cValue = c_buffer(value, value.size() + 1);
  auto cUnit = c_buffer("left over", 255);
  const int cShown = TavUtilTrimValue(name.c_str(), cValue.get(), cUnit.get());
  check(cShown == shown, "the C TavUtilTrimValue disagrees");
  check(v == cValue.get(), "the C TavUtilTrimValue gave another value");
  check(unit == cUnit.get(), "the C TavUtilTrimValue gave another unit");
}

void trim_slot(const std::string& name, int width) {
  std::string n = name;
  check(repgen::TavUtilTrimSlot(n, width) == 1, "TavUtilTrimSlot did not return 1");

  // The room the C interface asks for: the name's length plus 3 characters
  // per break, and the terminating zero.
  std::size_t room = name.size() + 1;
  if (width >= 1 && name.size() > static_cast<std::size_t>(width))
    room += 3 * ((name.size() - 1) / static_cast<std::size_t>(width));
  auto cName = c_buffer(name, room);
  check(TavUtilTrimSlot(cName.get(), width) == 1, "the C TavUtilTrimSlot did not return 1");
  check(n == cName.get(), "the C TavUtilTrimSlot gave another name");
}

void is_double(const std::string& text) {
  double number = 12345.0;
  const int result = repgen::TavUtilIsDouble(text, &number);
  check(result == 0 || result == 1, "TavUtilIsDouble gave neither 0 nor 1");
  double cNumber = 12345.0;
  check(TavUtilIsDouble(text.c_str(), &cNumber) == result, "the C TavUtilIsDouble disagrees");
  check(TavUtilIsDouble(text.c_str(), nullptr) == result, "TavUtilIsDouble without a number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = fuzzing::split_input(data, size, 3);
  // What a C caller can pass: texts end at their first zero byte.
  const std::string name = fuzzing::c_text(pieces[0]);
  const std::string value = fuzzing::c_text(pieces[1]);
  const long long asked = std::strtoll(fuzzing::c_text(pieces[2]).c_str(), nullptr, 10);
  const int width = static_cast<int>(asked < INT_MIN ? INT_MIN : asked > INT_MAX ? INT_MAX : asked);

  trim_value(name, value);
  trim_value(value, name);
  trim_slot(name, width);
  trim_slot(value, 48);
  is_double(name);
  is_double(value);

  // The library's own callers pass texts that may hold zero bytes.
  std::string raw = pieces[1], unit;
  repgen::TavUtilTrimValue(pieces[0], raw, unit);
  raw = pieces[0];
  repgen::TavUtilTrimSlot(raw, width);
  repgen::TavUtilIsDouble(pieces[1], nullptr);

  std::string blanks = value;
  repgen::trim_trailing_blanks(blanks);
  check(blanks.size() <= value.size(), "trim_trailing_blanks made the text longer");
  repgen::value_is_link_target("proj", value);
  repgen::slot_is_warning(name);
  repgen::slot_is_error(name);
  repgen::slot_is_note(name);
  repgen::slot_is_sizing_note(name);
  repgen::slot_is_sizing_calc(name);
  return 0;
}
