/*
 * Puts templates through the trace and the policy check and compares the warnings with exact lists
 * of line number and message. The default template is read from disk and must give none, then is
 * given one extra line in memory to bring a warning about. Small templates put together from
 * shared pieces cover the other cases in a parameterized test. Since the expected messages are
 * spelled out in full, a change to their wording or to the number of lines in a shared piece has
 * to be carried through the expectations.
 */
#include "template/content_policy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "template/traced_template.h"

namespace repgen {
namespace {

Warnings policy_warnings_of_file(const std::string& path) {
  return as_pairs(content_policy_warnings(trace_of_file(path)));
}

// Takes the template as text, so a case can be written inline; line numbers in the expected pairs
// count from 1 at the start of this text.
Warnings policy_warnings_of(const std::string& text) {
  return as_pairs(content_policy_warnings(trace_of(text)));
}

// Browsers turn CR LF and a lone CR into a line feed before they hash an inline script, so a hash
// taken over the raw bytes of a template with other line ends would not match.
TEST(ContentPolicy, AScriptIsHashedWithItsLineEndsAsLineFeeds) {
  const std::string expected = "'sha256-BD6/Geakp0a4NaD3YYTotWuzz4jnAvDSJU3aqCUMRFI='";
  EXPECT_EQ(script_hash_source("\nlet a = 1;\nlet b = 2;\n"), expected);
  // Mixes CR LF with a lone CR. The line ends at the start and the end belong to the hashed text
  // too.
  EXPECT_EQ(script_hash_source("\r\nlet a = 1;\rlet b = 2;\r\n"), expected);
}

// Goes up two directories from the test data: /r/tests/data gives /r/templates/report.html. A
// trailing slash in REPGEN_TEST_DATA would use up one of the two parent_path steps.
std::filesystem::path default_template() {
  return std::filesystem::path(REPGEN_TEST_DATA).parent_path().parent_path() / "templates" /
         "report.html";
}

// Editing an inline script of the template without renewing its hash in the policy makes this
// fail.
TEST(ContentPolicy, TheDefaultTemplateIsSafeAndItsScriptsRun) {
  EXPECT_EQ(policy_warnings_of_file(default_template().string()), Warnings{});
}

// Six lines, each ended, so whatever follows it in a case stands six line numbers further down.
const std::string kTable =
    "<TABLE>\n<TR><TH>P</TH></TR>\n<TR class=\"row\">\n<TD>_PROP_ _VALUE_ _UNIT_</TD>\n</TR>\n"
    "</TABLE>\n";
// One line. It has no script-src, so scripts fall under default-src 'none' and the expected advice
// is to add a script-src, not to extend one.
const std::string kSafe =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
    "'unsafe-inline'\">\n";
// The hash of the script "draw();".
const std::string kDrawHash = "'sha256-Nrzt+Ak9TKllQ0f6KxPbgRgME4RTzfjVUaOmcylYOV8='";
// Expected with line number 0, as a policy that is absent has no line to point to.
const std::string kNoPolicy =
    "the heading has no Content-Security-Policy <meta http-equiv> in its head: a script or an "
    "event handler (onerror=...) in a store text runs for whoever opens the report; the template "
    "that comes with repgen has one to copy";

// Ends just before a number: a case appends the policy's line and then kMoveBelow to get the whole
// message.
const std::string kVersionBefore =
    "_VERSION_ puts texts of the project (the program name, version and build) before the "
    "Content-Security-Policy on line ";
const std::string kMoveBelow =
    ", which guards only what follows it: a script in them would run; move this line below the "
    "policy";

// The default template with one line put in before its line number at.
std::string default_template_with(int at, const std::string& line) {
  // Binary mode keeps carriage returns as they are in the file. If the file does not open, the
  // loop never runs and the result is empty.
  std::ifstream in(default_template(), std::ios::binary);
  std::string text, got;
  for (int number = 1; std::getline(in, got); ++number) {
    // The new line takes the number at, and the lines from there on move down by one. A number
    // below 1 or past the last line inserts nothing.
    if (number == at) text += line + "\n";
    // getline drops the line feed, so it is put back; a last line without one gains it.
    text += got + "\n";
  }
  return text;
}

// A line with the version text above the policy (line 5 of the default
// template): the policy does not cover it, so a program name of
// "><script>...</script> would run.
TEST(ContentPolicy, TheVersionBeforeThePolicyOfTheDefaultTemplateIsWarnedOf) {
  EXPECT_EQ(policy_warnings_of(default_template_with(4, "<meta name=\"generator\" content=\"_VERSION_\">")),
            (Warnings{{4, kVersionBefore + "6" + kMoveBelow}}));
  // The closest place above the policy: the new line becomes 5 and the policy again 6.
  EXPECT_EQ(policy_warnings_of(default_template_with(5, "<title>by _VERSION_</title>")),
            (Warnings{{5, kVersionBefore + "6" + kMoveBelow}}));
}

struct Case {
  // Becomes the last part of the test's name, so it must be unique among the cases and made of
  // letters and digits.
  const char* name;
  std::string text;
  Warnings expected;
};

class ContentPolicyCases : public ::testing::TestWithParam<Case> {};

TEST_P(ContentPolicyCases, WarnsWithLineNumbers) {
  EXPECT_EQ(policy_warnings_of(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, ContentPolicyCases,
    ::testing::Values(
        Case{"SafePolicy", "<html><head>\n" + kSafe + "</head><body>\n" + kTable, {}},
        Case{"NoPolicy", "<html><head>\n</head><body>\n" + kTable, {{0, kNoPolicy}}},
        Case{"PolicyInAComment", "<head><!--\n" + kSafe + "--></head>\n" + kTable, {{0, kNoPolicy}}},
        Case{"PolicyInAStoredLine",
             "<head>\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'\">"
             "<!-- _NOTE_START_ -->\n</head>\n" + kTable,
             {{0, kNoPolicy}}},
        Case{"PolicyInTheBody",
             "<head></head>\n<body>\n" + kSafe + kTable,
             {{0, kNoPolicy},
              {3, "the Content-Security-Policy is inside the body, where browsers ignore it: put "
                  "it in the head"}}},
        Case{"PolicyAfterTheTableIsNotTheHeadings",
             "<head></head>\n" + kTable + kSafe, {{0, kNoPolicy}}},
        Case{"QuotesAsCharacterReferencesAndOtherLetterCase",
             "<HEAD><META HTTP-EQUIV=content-security-policy CONTENT='DEFAULT-SRC &#39;NONE&#39;'>"
             "</HEAD>\n" + kTable,
             {}},
        Case{"WeakPolicy",
             "<head>\n<meta http-equiv=\"Content-Security-Policy\" content=\"script-src "
             "'unsafe-inline' https:; img-src * data:; style-src 'self' 'unsafe-inline'\">\n"
             "</head>\n" + kTable,
             {{2, "the Content-Security-Policy has no default-src, so what it does not name may "
                  "load from anywhere"},
              {2, "the Content-Security-Policy lets img-src load from outside the report: *"},
              {2, "the Content-Security-Policy lets script-src run scripts that it does not name "
                  "by their hashes: 'unsafe-inline' https:"}}},
        Case{"HandlersByDefault",
             "<head>\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
             "'unsafe-inline'\">\n</head>\n" + kTable,
             {{2, "the Content-Security-Policy lets default-src run scripts that it does not name "
                  "by their hashes: 'unsafe-inline'"}}},
        Case{"OneSafePolicyOfTwoIsEnough",
             "<head>\n<meta http-equiv=\"Content-Security-Policy\" content=\"img-src *\">\n" +
                 kSafe + "</head>\n" + kTable,
             {}},
        Case{"ScriptNotNamed",
             "<head>\n" + kSafe + "<script>draw();</script>\n</head>\n" + kTable,
             {{3, "the Content-Security-Policy on line 2 does not let this script run: add "
                  "script-src " + kDrawHash + " to it"}}},
        Case{"ScriptNamedByAnotherHash",
             "<head>\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             "script-src 'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='\">\n"
             "<script>draw();</script>\n</head>\n" + kTable,
             {{3, "the Content-Security-Policy on line 2 does not let this script run: add " +
                      kDrawHash + " to its script-src"}}},
        Case{"ScriptNamedByItsHash",
             "<head>\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             "script-src " + kDrawHash + "\">\n<script type=\"module\">draw();</script>\n</head>\n" +
                 kTable,
             {}},
        Case{"ScriptInTheTrailer",
             "<head>\n" + kSafe + "</head>\n" + kTable + "<script>\ndraw();\n</script>\n",
             {{10, "the Content-Security-Policy on line 2 does not let this script run: add "
                  "script-src 'sha256-47cwK3zcsa4SdhsyZNGk3q+56WmjaLPgkGEFtE9oAC8=' to it"}}},
        Case{"VersionAfterThePolicyIsGuarded",
             "<head>\n" + kSafe + "<title>by _VERSION_</title>\n<!-- _DATE_ -->\n</head>\n" + kTable,
             {}},
        Case{"VersionBeforeThePolicyOrInItsLine",
             "<head>\n<title>by _VERSION_</title>\n<!-- _DATE_ _FOR_ITEM_ -->\n"
             "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'\"> "
             "<!-- _VERSION_ -->\n" + kSafe + "</head>\n" + kTable,
             {{2, kVersionBefore + "4" + kMoveBelow},
              {4, "_VERSION_ puts texts of the project (the program name, version and build) into "
                  "the Content-Security-Policy's own line, where they could change the policy: "
                  "move it to a line of its own below the policy"}}},
        Case{"DataBlocksAndOutsideScriptsNeedNoHash",
             "<head>\n" + kSafe + "<script type=\"application/json\">{}</script>\n"
             "<script src=\"chart.js\"></script>\n</head>\n" + kTable,
             {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace repgen
