// Project files as people and other programs write them, wrong ones
// included: each bad file fails with a message that names the file and the
// place, and leaves the project loaded before in force; odd but valid ones
// load whole.
#include <gtest/gtest.h>

#include <string>

#include "host/object_store.h"
#include "project/project.h"
#include "support/test_support.h"

namespace {

using testing_support::TempDir;

std::string value_of(const char* store, const char* object, const char* attribute) {
  std::string out;
  host::_ov_af3_9(store, object, attribute, out, nullptr, 1);
  return out;
}

std::string repeated(std::string_view text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class ProjectFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::load_project(R"({"stores": {"proj": {"P-101": {"attributes": {"Type": "Pump"}}}}})");
  }
  void TearDown() override { host::reset_host(); }

  // Writes the file and loads it.
  bool load(const std::string& content) {
    testing_support::write_file(path_, content);
    return host::load_project(path_);
  }

  TempDir dir_;
  const std::string path_ = dir_.file("plant.json");
};

TEST_F(ProjectFileTest, ABadFileNamesItselfAndThePlaceAndChangesNothing) {
  // Ten thousand levels of nesting where a store belongs, and a hundred
  // thousand that never close: neither may exhaust the stack.
  const std::string deep = R"({"stores": )" + repeated("[", 10000) + repeated("]", 10000) + "}";
  const std::string unclosed = R"({"report": )" + repeated("[", 100000);
  // An ill-formed UTF-8 sequence is reported at the byte that breaks it: the
  // one after a lead byte without its continuation, or the end of the file.
  struct Case {
    const char* what;
    std::string content;
    std::string message;  // after the path
  } cases[] = {
      {"a byte that is not UTF-8", "{\"stores\": {\"proj\": {\"caf\xe9\": {}}}}",
       ":1:27: syntax error while parsing object key - invalid string: ill-formed UTF-8 byte; "
       "last read: '\"caf\xe9\"'; expected string literal"},
      {"UTF-8 cut short at the end", "{\"registry\": {\"build\": \"\xe2\x82",
       ":1:27: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last "
       "read: '\"\xe2\x82'"},
      {"UTF-16", std::string("\xff\xfe{\0\"\0", 6),
       ":1:1: syntax error while parsing value - invalid literal; last read: '\xff'"},
      {"a tab inside a string", "{\"registry\": {\"build\": \"a\tb\"}}",
       ":1:26: syntax error while parsing value - invalid string: control character U+0009 (HT) "
       "must be escaped to \\u0009 or \\t; last read: '\"a<U+0009>'"},
      {"a zero byte inside a string", std::string("{\"registry\": {\"build\": \"a\0b\"}}", 31),
       ":1:26: syntax error while parsing value - invalid string: control character U+0000 "
       "(NUL) must be escaped to \\u0000; last read: '\"a<U+0000>'"},
      {"half a surrogate pair", R"({"display_names": {"S-1": "\ud800"}})",
       ":1:34: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must "
       "be followed by U+DC00..U+DFFF; last read: '\"\\ud800\"'"},
      {"deep nesting where a store belongs", deep,
       ": /stores: must be an object of stores, not an array"},
      {"deep nesting that never closes", unclosed,
       ":1:100012: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(load(c.content));
    EXPECT_EQ(host::last_load_error(), path_ + c.message);
    EXPECT_EQ(value_of("proj", "P-101", "Type"), "Pump");
    EXPECT_EQ(testing_support::read_file(path_), c.content);
  }
}

TEST_F(ProjectFileTest, OddButValidFilesLoadWhole) {
  struct Case {
    const char* what;
    std::string content;
    std::string value;  // of proj / P-101 / Type
  } cases[] = {
      {"a UTF-8 byte order mark", "\xef\xbb\xbf{\"stores\": {\"proj\": {\"P-101\": {\"attributes\": "
                                  "{\"Type\": \"caf\xc3\xa9\"}}}}}",
       "caf\xc3\xa9"},
      {"CR LF line ends", "{\r\n\"stores\": {\r\n\"proj\": {\"P-101\": {\"attributes\": {\"Type\": "
                          "[\"a\", \"b\\r\"]}}}}\r\n}\r\n",
       "a\nb\r"},
      {"control characters and bytes above 127 written as escapes",
       R"({"stores": {"proj": {"P-101": {"attributes": {"Type": "\u0001\t\u007f\u00ff"}}}}})",
       "\x01\t\x7f\xc3\xbf"},
      {"an object without attributes first in its store",
       R"({"stores": {"proj": {"P-101": {"attributes": {}}, "P-102": {"attributes": {"Type": "x"}}}}})",
       ""},
      {"a hundred thousand levels of nesting in the part that is skipped",
       R"({"report": )" + repeated("[{\"a\": ", 100000) + "1" + repeated("}]", 100000) +
           R"(, "stores": {"proj": {"P-101": {"attributes": {"Type": "deep"}}}}})",
       "deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(load(c.content)) << host::last_load_error();
    EXPECT_EQ(host::last_load_error(), "");
    EXPECT_EQ(value_of("proj", "P-101", "Type"), c.value);
  }
}

TEST_F(ProjectFileTest, AHugeFileLoadsWhole) {
  // A hundred thousand objects, and one value of eight million
  // characters.
  std::string json = R"({"stores": {"proj": {)";
  for (int i = 0; i < 100000; ++i)
    json += "\"P-" + std::to_string(i) + R"(": {"attributes": {"Type": "T)" + std::to_string(i) +
            "\"}},";
  const std::string big(8 << 20, 'v');
  json += R"("BIG": {"attributes": {"Type": ")" + big + "\"}}}}}";
  ASSERT_TRUE(load(json)) << host::last_load_error();
  EXPECT_EQ(value_of("proj", "P-0", "Type"), "T0");
  EXPECT_EQ(value_of("proj", "P-99999", "Type"), "T99999");
  EXPECT_EQ(value_of("proj", "BIG", "Type"), big);
  EXPECT_EQ(host::store_object_names("proj").size(), 100001u);
}

}  // namespace
