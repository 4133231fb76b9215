/*
 * Checks how project text becomes the project in force: which JSON is accepted, how values are
 * kept, how errors are worded, and that a failed load changes nothing but the message. Most tests
 * hand text to load_project_text and read the result back through the host's functions; the last
 * few go through files and a pipe. The project and the last error are shared state, so the fixture
 * resets the host around each test. Error texts are compared whole, so a change of wording in the
 * loader has to be made here too.
 */
#include "project/project.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>
#include <thread>

#include "host/host_services.h"
#include "host/object_store.h"
#include "support/test_support.h"

namespace {

// The reset before each test also clears the last error, so a message seen in a test comes from
// its own loads.
class ProjectLoad : public ::testing::Test {
protected:
  void SetUp() override { host::reset_host(); }
  void TearDown() override { host::reset_host(); }

  // Returns an empty text for a missing attribute as well as for an empty one, so it cannot by
  // itself show that an attribute exists.
  static std::string value_of(const char* store, const char* object, const char* attribute) {
    std::string out;
    host::_ov_af3_9(store, object, attribute, out, nullptr, 1);
    return out;
  }
};

TEST_F(ProjectLoad, ValuesKeepTheirTextAndArraysJoinWithLineFeeds) {
  // Numbers are kept as written, not converted: "1.50" keeps its final zero, "-0" its sign, and
  // 1e400, which is beyond the range of a double, stays "1e400". The last value is a number of 401
  // digits.
  testing_support::load_project(R"({"stores": {"proj": {"P-101": {"attributes": {
      "a": "text \u00e9\n\"quoted\"", "b": 1.50, "c": -0, "d": 0, "e": 42, "f": -7,
      "g": 1E+05, "h": -0.0, "i": 18446744073709551615, "j": 123456789012345678901234567890,
      "k": ["150", "PSIG"], "l": [], "m": ["", ""], "n": [" x "], "o": -0, "p": 1e400,
      "q": -1E-400, "r": 0.000e+0309, "s": 1)" + std::string(400, '9') + R"(}}}}})");
  // An empty array reads as an empty text, and two empty strings as a single line feed, the
  // separator between them.
  struct Case {
    const char* attribute;
    std::string value;
  } cases[] = {
      {"a", "text \xc3\xa9\n\"quoted\""}, {"b", "1.50"}, {"c", "-0"}, {"d", "0"}, {"e", "42"},
      {"f", "-7"}, {"g", "1E+05"}, {"h", "-0.0"}, {"i", "18446744073709551615"},
      {"j", "123456789012345678901234567890"}, {"k", "150\nPSIG"}, {"l", ""}, {"m", "\n"},
      {"n", " x "}, {"o", "-0"}, {"p", "1e400"}, {"q", "-1E-400"}, {"r", "0.000e+0309"},
      {"s", "1" + std::string(400, '9')},
  };
  for (const Case& c : cases) EXPECT_EQ(value_of("proj", "P-101", c.attribute), c.value) << c.attribute;
}

// Each text is valid JSON with one thing wrong in its shape or names, and the message must lead to
// that place. When names clash, the path is that of the later one in the text and the quoted name
// is the earlier one, whatever their sorted order. One case uses the R"j( form because its JSON
// holds a parenthesis followed by a quote, which would end a plain raw string.
TEST_F(ProjectLoad, ShapeAndNameErrorsNameTheJsonPath) {
  // Paths are written as JSON pointers: array places count from 0, so the number in ["1", 2] is at
  // "Flow/1", and within a name "/" becomes "~1" and "~" becomes "~0", which turns "a/b~c" into
  // "a~1b~0c". Fixed keys heed letter case, so "Build" is unknown, while names chosen by the user
  // do not.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"([])", "p.json: the top level must be an object, not an array"},
      {R"("x")", "p.json: the top level must be an object, not a string"},
      {R"({"stores": {"proj": {"P-101": {"attributes": {"Flow": {"v": 1}}}}}})",
       "p.json: /stores/proj/P-101/attributes/Flow: must be a string, a number or an array of "
       "strings, not an object"},
      {R"({"stores": {"proj": {"P-101": {"attributes": {"Flow": true}}}}})",
       "p.json: /stores/proj/P-101/attributes/Flow: must be a string, a number or an array of "
       "strings, not true"},
      {R"({"stores": {"proj": {"P-101": {"attributes": {"Flow": null}}}}})",
       "p.json: /stores/proj/P-101/attributes/Flow: must be a string, a number or an array of "
       "strings, not null"},
      {R"({"stores": {"proj": {"P-101": {"attributes": {"Flow": ["1", 2]}}}}})",
       "p.json: /stores/proj/P-101/attributes/Flow/1: must be a string, not a number"},
      {R"({"stores": {"proj": {"P-101": {"attributes": {"Flow": [["1"]]}}}}})",
       "p.json: /stores/proj/P-101/attributes/Flow/0: must be a string, not an array"},
      {R"({"stores": {"proj": {"P-101": {"list": ["S1", false]}}}})",
       "p.json: /stores/proj/P-101/list/1: must be a string, not false"},
      {R"({"stores": {"proj": {"P-101": {"list": "S1"}}}})",
       "p.json: /stores/proj/P-101/list: must be an array of strings, not a string"},
      {R"({"stores": {"proj": {"P-101": {"colour": "red"}}}})",
       "p.json: /stores/proj/P-101/colour: unknown key; expected \"attributes\" or \"list\""},
      {R"({"stores": {"proj": {"P-101": []}}})",
       "p.json: /stores/proj/P-101: must be an object, not an array"},
      {R"({"stores": {"proj": 3}})", "p.json: /stores/proj: must be an object of objects, not a number"},
      {R"({"stores": {"a/b~c": 3}})", "p.json: /stores/a~1b~0c: must be an object of objects, not a number"},
      {R"({"stores": []})", "p.json: /stores: must be an object of stores, not an array"},
      {R"({"store": {}})",
       "p.json: /store: unknown key; expected \"stores\", \"display_names\", "
       "\"stream_attributes\", \"sizer_templates\", \"registry\" or \"report\""},
      {R"({"stores": {}, "stores": {}})", "p.json: /stores: the key is given twice"},
      {R"({"stores": {"proj": {}, "PROJ": {}}})",
       "p.json: /stores/PROJ: the same name as \"proj\" (letter case is ignored in names)"},
      {R"({"stores": {"proj": {"P-101": {}, "p-101": {}}}})",
       "p.json: /stores/proj/p-101: the same name as \"P-101\" (letter case is ignored in names)"},
      {R"({"stores": {"proj": {"P-101": {}, "P-101": {}}}})",
       "p.json: /stores/proj/P-101: the name is given twice"},
      {R"({"stores": {"proj": {"o": {"attributes": {"Zeta": "1", "Flow": "2", "FLOW": "3"}}}}})",
       "p.json: /stores/proj/o/attributes/FLOW: the same name as \"Flow\" (letter case is ignored "
       "in names)"},
      {R"({"stores": {"proj": {"o": {"attributes": {"FLOW": "2", "a": "", "Flow": "3"}}}}})",
       "p.json: /stores/proj/o/attributes/Flow: the same name as \"FLOW\" (letter case is ignored "
       "in names)"},
      {R"({"stores": {"proj": {"o": {"attributes": {"Component flow rate A": "1",
          "Component flow rate B": "2", "COMPONENT FLOW RATE a": "3"}}}}})",
       "p.json: /stores/proj/o/attributes/COMPONENT FLOW RATE a: the same name as \"Component "
       "flow rate A\" (letter case is ignored in names)"},
      {R"({"stores": {"proj": {"o": {"attributes": {"x": "1", "x": "2"}}}}})",
       "p.json: /stores/proj/o/attributes/x: the name is given twice"},
      {R"({"display_names": {"S1": "Feed", "s1": "Other"}})",
       "p.json: /display_names/s1: the same name as \"S1\" (letter case is ignored in names)"},
      {R"({"display_names": {"S1": 1}})", "p.json: /display_names/S1: must be a string, not a number"},
      {R"({"stream_attributes": ["Feed", null]})",
       "p.json: /stream_attributes/1: must be a string, not null"},
      {R"({"sizer_templates": [{"category": "CP"}, {"kind": "x"}]})",
       "p.json: /sizer_templates/1/kind: unknown key; expected \"category\", \"type\" or \"code\""},
      {R"({"sizer_templates": ["CP"]})", "p.json: /sizer_templates/0: must be an object, not a string"},
      // A name is handed on as a C text, which would end at the zero character.
      {R"({"stores": {"A\u0000x": {}}})",
       "p.json: /stores/A\\u0000x: a name cannot hold the character \\u0000"},
      {R"({"stores": {"proj": {"P\u0000": {}}}})",
       "p.json: /stores/proj/P\\u0000: a name cannot hold the character \\u0000"},
      {R"({"stores": {"proj": {"P": {"attributes": {"\u0000": "1"}}}}})",
       "p.json: /stores/proj/P/attributes/\\u0000: a name cannot hold the character \\u0000"},
      {R"({"display_names": {"S\u0000x": "Feed"}})",
       "p.json: /display_names/S\\u0000x: a name cannot hold the character \\u0000"},
      // So would a value, read cut short: as a text and as lines.
      {R"j({"stores": {"proj": {"P": {"attributes": {"Flow": ["310\u0000 (was 280)", "GPM"]}}}}})j",
       "p.json: /stores/proj/P/attributes/Flow: a value cannot hold the character \\u0000"},
      {R"({"stores": {"proj": {"P": {"attributes": {"A": "1", "Type": "B-\u0000"}}}}})",
       "p.json: /stores/proj/P/attributes/Type: a value cannot hold the character \\u0000"},
      {R"({"display_names": {"S1": "Fe\u0000ed"}})",
       "p.json: /display_names/S1: a value cannot hold the character \\u0000"},
      {R"({"stream_attributes": ["Flow", "\u0000"]})",
       "p.json: /stream_attributes/1: a value cannot hold the character \\u0000"},
      {R"({"registry": {"build": 5}})", "p.json: /registry/build: must be a string or null, not a number"},
      {R"({"registry": {"Build": "5"}})",
       "p.json: /registry/Build: unknown key; expected \"program_name\", \"version\", \"build\" or "
       "\"system_cache_dir\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // "p.json" is only a label for the messages here; no file of that name is read.
    EXPECT_FALSE(host::load_project_text(c.json, "p.json"));
    EXPECT_EQ(host::last_load_error(), c.message);
  }
}

// Lines and columns count from 1 and point to where reading stopped. In the second text the third
// line has four blanks, "proj" in quotes, a colon, a blank and a brace, which is 13 characters, so
// the comma is at 3:14.
TEST_F(ProjectLoad, MalformedJsonNamesLineAndColumn) {
  // The broken literal is reported at the character that breaks it: "tru" takes columns 12 to 14,
  // so the brace at 15 is named.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"", "p.json:1:1: syntax error while parsing value - unexpected end of input; expected '[', "
           "'{', or a literal"},
      {"{\n  \"stores\": {\n    \"proj\": {,}\n  }\n}",
       "p.json:3:14: syntax error while parsing object key - unexpected ','; expected string "
       "literal"},
      {"{\"stores\": {}} {}",
       "p.json:1:16: syntax error while parsing value - unexpected '{'; expected end of input"},
      {"{\"report\": tru}", "p.json:1:15: syntax error while parsing value - invalid literal; last read: "
                            "'\"report\": tru}'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_FALSE(host::load_project_text(c.json, "p.json"));
    EXPECT_EQ(host::last_load_error(), c.message);
  }
}

// The "report" object is kept as the file has it, for the command: each
// member with the kind of its value, the last of a key given twice.
TEST_F(ProjectLoad, KeepsTheReportObjectForTheCommand) {
  // Writes the kept object as one line, such as "object a=text:again links=true", so that a case
  // can be compared with a single text. It reads the state afresh at each call, which lets it be
  // used again after the failed load and the reset.
  const auto kept = [] {
    const host::ReportObject& r = host::loaded_report_object();
    // given tells a missing "report" from one of the wrong kind, which still loads and shows as
    // "not an object".
    std::string s = r.given ? (r.object ? "object" : "not an object") : "none";
    for (const auto& [key, m] : r.members) {
      s += " " + key + "=";
      switch (m.kind) {
        case host::ReportMember::Kind::kText: s += "text:" + m.text; break;
        case host::ReportMember::Kind::kBoolean: s += m.flag ? "true" : "false"; break;
        case host::ReportMember::Kind::kOther: s += "other"; break;
      }
    }
    return s;
  };
  // The last case gives "a" and "d" twice with values of different kinds: the later one decides
  // the kind too, so "a" turns from true into a text. The members come out in the order of their
  // keys, not that of the text.
  struct Case {
    const char* json;
    const char* kept;
  } cases[] = {
      {R"({})", "none"},
      {R"({"report": 5})", "not an object"},
      {R"({"report": null})", "not an object"},
      {R"({"report": ["x", {"a": 1}]})", "not an object"},
      {R"({"report": {}})", "object"},
      {R"({"report": {"links": true, "b": "x\u0000y", "a": true, "c": null, "d": {"x": [1]},
                      "e": 1.5, "f": [], "a": "again", "g": false, "d": "last"}})",
       "object a=text:again b=text:x\\0y c=other d=text:last e=other f=other g=false links=true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ASSERT_TRUE(host::load_project_text(c.json, "p.json")) << host::last_load_error();
    std::string shown = kept();
    // The expected text is a C string, which would end at a zero byte, so the byte is spelled out
    // as a backslash and a 0. Each pass removes one zero byte and adds none, so the loop ends.
    for (std::size_t at; (at = shown.find('\0')) != std::string::npos;) shown.replace(at, 1, "\\0");
    EXPECT_EQ(shown, c.kept);
  }
  // A load that fails leaves the object of the project in force.
  EXPECT_FALSE(host::load_project_text(R"({"report": {"links": false}, "stores": 1})", "p.json"));
  // The project of the last case is still in force and starts with member "a"; had the failed text
  // been taken, the line would start with "object links".
  EXPECT_EQ(kept().substr(0, 8), "object a");
  host::reset_host();
  EXPECT_EQ(kept(), "none");
}

// The reader takes exactly the JSON of the standard: each text as the value
// of an attribute, loaded or not. A text that is not JSON fails with a
// message naming its place.
TEST_F(ProjectLoad, TakesExactlyStandardJson) {
  using namespace std::string_literals;
  // value is a std::string so that the case with a zero byte keeps its full length. The cases
  // cover escapes and surrogate pairs, raw bytes that are not valid UTF-8 (overlong forms, encoded
  // surrogates, values past U+10FFFF, cut sequences), control characters, number forms, commas and
  // comments.
  struct Case {
    std::string value;
    bool loads;
  } cases[] = {
      {R"("\ud83d\ude00")", true},         {R"("\ud83d")", false},
      {R"("\ude00")", false},              {R"("\ud83dx")", false},
      {R"("\u00e9\u0041\/\b\f\r\t")", true}, {R"("\x")", false},
      {R"("\u12")", false},                {"\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"", true},
      {"\"\xc0\x80\"", false},              {"\"\xed\xa0\x80\"", false},
      {"\"\xf4\x90\x80\x80\"", false},      {"\"\xe2\x82\"", false},
      {"\"\x80\"", false},                  {"\"a\x7f\"", true},
      {"\"a\x1f\"", false},                 {"\"a\0\""s, false},
      {"-0.5e-3", true},                    {"01", false},
      {"1.", false},                        {"-", false},
      {"1e", false},                        {"1e+", false},
      {".5", false},                        {"+1", false},
      {"1E-0", true},                       {"[\"a\" ,\r\n\t\"b\"]", true},
      {"[\"a\",]", false},                  {"[\"a\" \"b\"]", false},
      {"tru", false},                       {"\"x\" /* c */", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The value sits in a place that takes strings, numbers and arrays of strings, so the accepted
    // cases also have the right shape and only the JSON itself decides.
    const std::string json = R"({"stores": {"proj": {"P": {"attributes": {"a": )" + c.value + "}}}}}";
    const bool loaded = host::load_project_text(json, "p.json");
    EXPECT_EQ(loaded, c.loads) << host::last_load_error();
    // If the result was not the expected one, the check above has already reported it, and there
    // may be no message to examine.
    if (!loaded && !c.loads) {
      EXPECT_EQ(host::last_load_error().rfind("p.json:1:", 0), 0u) << host::last_load_error();
      // Worded by the second reader of JSON: the two agree the text is none
      // (a message of the first's own stands only where the second stopped
      // at a number too large for it, which none of these has).
      EXPECT_FALSE(host::last_load_error().ends_with("the text is not JSON here"))
          << host::last_load_error();
    }
  }
  // Around the whole text: a byte order mark at its start, blanks at its
  // end, and nothing else.
  EXPECT_TRUE(host::load_project_text("\xef\xbb\xbf{} \r\n\t", "p.json"));
  // Two of the three bytes of the mark do not count as one.
  EXPECT_FALSE(host::load_project_text("\xef\xbb{}", "p.json"));
  // The mark is accepted only as the very first bytes, not after a blank.
  EXPECT_FALSE(host::load_project_text(" \xef\xbb\xbf{}", "p.json"));
  // The s suffix keeps the zero byte in the text; without it the text would end at the brace and
  // load.
  EXPECT_FALSE(host::load_project_text("{}\0"s, "p.json"));
  EXPECT_FALSE(host::load_project_text("{} x", "p.json"));
}

// The new project must replace the old one as a whole or not at all, so stores, registry and
// message are each checked after a failure and after a success.
TEST_F(ProjectLoad, AFailedLoadLeavesThePreviousProjectInPlace) {
  testing_support::load_project(R"({"stores": {"proj": {"P-101": {"attributes": {"Type": "Pump"}}}},
                                    "registry": {"program_name": "Estimator"}})");
  // The bad value comes after a whole new store has been read.
  EXPECT_FALSE(host::load_project_text(
      R"({"stores": {"other": {"X": {}}, "proj": {"P-101": {"attributes": {"Type": false}}}},
          "registry": {"program_name": "Changed"}})",
      "bad.json"));
  EXPECT_EQ(value_of("proj", "P-101", "Type"), "Pump");
  // "other" was complete before the bad value came, yet it must not show up.
  EXPECT_EQ(host::_ov_ld_31("other"), 0);
  std::string name;
  host::vro_dlgs_GetVisibleProgramName(name);
  EXPECT_EQ(name, "Estimator");
  EXPECT_NE(host::last_load_error(), "");

  // A load that succeeds replaces everything and clears the message.
  testing_support::load_project(R"({"stores": {"other": {}}})");
  // Stores are not merged: "proj" is gone because the new text does not name it.
  EXPECT_EQ(host::_ov_ld_31("proj"), 0);
  EXPECT_EQ(host::_ov_ld_31("other"), 1);
  host::vro_dlgs_GetVisibleProgramName(name);
  // The registry of the earlier project is dropped as well, so the default name is back.
  EXPECT_EQ(name, "repgen");
  EXPECT_EQ(host::last_load_error(), "");
}

// Covers loading by path: a good file, a missing one, a folder, and a file with valid JSON of the
// wrong shape. The messages start with the path as it was given.
TEST_F(ProjectLoad, FilesAndUnreadableFiles) {
  testing_support::TempDir dir;
  const std::string path = dir.file("project.json");
  // The odd contents of "report" must not stop the load, since its members are not checked here.
  testing_support::write_file(path, R"({"stores": {"proj": {"P-101": {"attributes": {"Type": "Pump"}}}},
                                        "report": {"anything": [1, true, null, {"x": []}]}})");
  EXPECT_TRUE(host::load_project(path)) << host::last_load_error();
  EXPECT_EQ(value_of("proj", "P-101", "Type"), "Pump");

  const std::string missing = dir.file("missing.json");
  EXPECT_FALSE(host::load_project(missing));
  EXPECT_EQ(host::last_load_error(), missing + ": cannot be read: No such file or directory");
  // A folder can be opened as a file on some systems and fails only when it is read, so the
  // wording differs by platform.
  EXPECT_FALSE(host::load_project(dir.path().string()));
#ifdef _WIN32
  // The Windows C runtime does not open a folder as a file, and says so.
  const char* folderError = ": cannot be read: Permission denied";
#else
  const char* folderError = ": cannot be read: Is a directory";
#endif
  EXPECT_EQ(host::last_load_error(), dir.path().string() + folderError);
  // Two loads have failed since the good one, and its project is still in force.
  EXPECT_EQ(value_of("proj", "P-101", "Type"), "Pump");

  testing_support::write_file(path, "{\"stores\": 1}");
  EXPECT_FALSE(host::load_project(path));
  // The file was read, so after the path comes the place in the JSON, not a line and column.
  EXPECT_EQ(host::last_load_error(), path + ": /stores: must be an object of stores, not a number");
}

// A project file is read in pieces of 1 MiB: around the end of the first
// piece a "-0" keeps its sign, a "0" stays without one, and an error names
// the same line and column as for the text read whole.
TEST_F(ProjectLoad, AFileReadInPiecesReadsAsItsWholeText) {
  testing_support::TempDir dir;
  const std::string path = dir.file("project.json");
  const std::string head = "{\"stores\": {\"proj\": {\"P\": {\"attributes\": {\"a\": ";
  // Must stay equal to the size of the loader's pieces, or the numbers below no longer fall across
  // the end of one.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  // The number starts at byte 1048573 + shift, counted from 0. With shift 0 "-0" lies wholly in
  // the first piece with one byte to spare, with shift 2 the "-" is the last byte of that piece
  // and the "0" the first of the next, and from shift 3 on the number lies in the second piece.
  for (std::size_t shift = 0; shift < 6; ++shift) {
    SCOPED_TRACE(shift);
    // The number starts three characters before the end of the piece, and
    // then ever later.
    const std::string pad = std::string(kPiece - 3 + shift - head.size() - 1, ' ') + "\n";
    for (const char* number : {"-0", "0", "-0.0", "-7"}) {
      testing_support::write_file(path, head + pad + number + "}}}}}");
      ASSERT_TRUE(host::load_project(path)) << host::last_load_error();
      EXPECT_EQ(value_of("proj", "P", "a"), number);
    }
    // Three kinds of error: a misplaced comma, a broken literal, and a fault one line further on,
    // which shows that line feeds are counted right past the end of a piece.
    for (const char* bad : {",}}}}}", "tru}}}}}", "\"x\"\n,}}}}"}) {
      const std::string text = head + pad + bad;
      // The text is loaded whole first, under the same path, so that the two messages can be
      // compared letter by letter.
      ASSERT_FALSE(host::load_project_text(text, path));
      // Copied, because the next load replaces the last message.
      const std::string whole = host::last_load_error();
      testing_support::write_file(path, text);
      ASSERT_FALSE(host::load_project(path));
      EXPECT_EQ(host::last_load_error(), whole);
    }
  }
}

// A project that comes through a pipe (a shell's process substitution, say)
// reads as the same text from a file: in whole pieces, so that a byte order
// mark is seen at its start, and an error names its place on the one line
// the reader can count without reading the text again.
TEST_F(ProjectLoad, AProjectThroughAPipeReadsAsFromAFile) {
#ifdef _WIN32
  GTEST_SKIP() << "no named pipes in the file system here";
#else
  testing_support::TempDir dir;
  const std::string pipe = dir.file("project.json");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opening a named pipe waits until its other end is opened too, so the writer needs a thread of
  // its own while this one reads.
  const auto load_through_pipe = [&](const std::string& text) {
    // The stream is a temporary that closes when the statement ends, which gives the reader its
    // end of file.
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << text; });
    const bool loaded = host::load_project(pipe);
    // The thread uses text and pipe by reference, so it has to finish before the function returns.
    writer.join();
    return loaded;
  };
  // Three pieces of 1 MiB, more than a single read from a pipe can be expected to return.
  const std::string padding(3u << 20, ' ');
  // The padding stands before the last brace, so the load succeeds only if the reader goes through
  // every piece to the end.
  ASSERT_TRUE(load_through_pipe("\xef\xbb\xbf{\"stores\": {\"proj\": {\"P\": {\"attributes\": "
                                "{\"a\": \"x\"}}}}" + padding + "}"))
      << host::last_load_error();
  EXPECT_EQ(value_of("proj", "P", "a"), "x");
  EXPECT_FALSE(load_through_pipe("{\"stores\": {,}}"));
  // The comma is the thirteenth character. The wording is the first reader's own, because a pipe
  // cannot be read a second time for the fuller message that a file gets.
  EXPECT_EQ(host::last_load_error(), pipe + ":1:13: the text is not JSON here");
#endif
}

TEST_F(ProjectLoad, ResetDropsEverything) {
  testing_support::load_project(R"({"stores": {"proj": {"P-101": {}}}, "registry": {"build": null}})");
  // Leaves a message behind, so that the check after the reset shows it was cleared.
  EXPECT_FALSE(host::load_project_text("{", "x"));
  host::reset_host();
  EXPECT_EQ(host::_ov_ld_31("proj"), 0);
  EXPECT_EQ(host::last_load_error(), "");
  host::VersionInfo info;
  // The project's null build would give 0; a 1 shows that the default is back.
  EXPECT_EQ(host::vro_dlgs_GetVersionInfo(&info), 1);
}

}  // namespace
