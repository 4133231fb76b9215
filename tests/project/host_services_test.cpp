/*
 * Checks what the host answers about itself and about names: registry texts, display names and
 * sizer template codes. Each test loads a small JSON project, asks through the host's functions
 * and compares both the result and the output text. Output texts start as "old", which tells a
 * call that clears its output from one that leaves it alone. The project in force is shared state,
 * so the fixture resets it around each test.
 */
#include "host/host_services.h"

#include <gtest/gtest.h>

#include "host/host_table.h"
#include "host/service_names.h"

#include "project/project_loader.h"
#include "support/test_support.h"

namespace {

// The reset before a test gives it the defaults even if an earlier test left a project loaded; the
// one after keeps its own project from the next test.
class HostServices : public ::testing::Test {
protected:
  void SetUp() override { host::reset_host(); }
  void TearDown() override { host::reset_host(); }
};

// Each registry and dialog answer as "result:text".
struct Answers {
  std::string program, version, build, cache;
};

// Asks the four questions in a row. The text goes back to "old" before each text call, so an
// answer left unset would show as "1:old" or "0:old" and not as the previous answer.
Answers answers() {
  Answers a;
  std::string text = "old";
  a.program = std::to_string(host::vro_dlgs_GetVisibleProgramName(text)) + ":" + text;
  text = "old";
  a.version = std::to_string(host::OvRegGetCurrentVersionNumber(text)) + ":" + text;
  host::VersionInfo info;
  const int built = host::vro_dlgs_GetVersionInfo(&info);
  a.build = std::to_string(built) + ":" + info.build;
  text = "old";
  a.cache = std::to_string(host::VRORegGetInstallDir("SystemCacheDir", text)) + ":" + text;
  return a;
}

// Compares field by field, so a failure names the answer that differs.
void expect_answers(const Answers& want) {
  const Answers got = answers();
  EXPECT_EQ(got.program, want.program);
  EXPECT_EQ(got.version, want.version);
  EXPECT_EQ(got.build, want.build);
  EXPECT_EQ(got.cache, want.cache);
}

TEST_F(HostServices, RegistryDefaultsOverridesAndNulls) {
  // No project is loaded yet, so these are the built-in defaults.
  expect_answers({"1:repgen", std::string("1:") + REPGEN_VERSION_TEXT, "1:1", "1:cache"});

  testing_support::load_project(R"({"registry": {"program_name": "Estimator", "version": "12.1",
                                                 "build": "2024.3", "system_cache_dir": "C:\\Cache"}})");
  expect_answers({"1:Estimator", "1:12.1", "1:2024.3", "1:C:\\Cache"});

  testing_support::load_project(R"({"registry": {"program_name": null, "version": null,
                                                 "build": null, "system_cache_dir": null}})");
  // A null in the project means the host has no answer: the result is 0 and the old text is
  // cleared, hence "0:" and not "0:old".
  expect_answers({"0:", "0:", "0:", "0:"});

  // One key given, the others keep their defaults.
  testing_support::load_project(R"({"registry": {"version": ""}})");
  // An empty version is still an answer, unlike null: the result is 1 with an empty text.
  expect_answers({"1:repgen", "1:", "1:1", "1:cache"});

  EXPECT_EQ(host::vro_dlgs_GetVersionInfo(nullptr), 0);
  std::string text = "old";
  // The name of the value is matched without regard to letter case; an unknown name gives 0 and
  // clears the text.
  EXPECT_EQ(host::VRORegGetInstallDir("systemcachedir", text), 1);
  EXPECT_EQ(text, "cache");
  EXPECT_EQ(host::VRORegGetInstallDir("InstallDir", text), 0);
  EXPECT_EQ(text, "");
}

TEST_F(HostServices, DisplayNames) {
  // Names around the length up to which a name goes to the host from room
  // of the call's own.
  const std::string n63(63, 'a'), n64(64, 'b'), n70(70, 'c');
  testing_support::load_project(R"({"display_names": {"S1": "Feed water", "B-1": "", "P 2": "Pump two", ")" +
                                n63 + R"(": "sixty-three", ")" + n64 + R"(": "sixty-four", ")" + n70 +
                                R"(": "seventy"}})");
  // Letter case is ignored ("s1" finds "S1") but blanks count ("P2" misses "P 2"), and an empty
  // display name still counts as found. The names are std::string so that a zero byte stays part
  // of them: the first such case is three bytes long.
  struct Case {
    std::string name;
    int found;
    const char* display;
  } cases[] = {
      {"S1", 1, "Feed water"}, {"s1", 1, "Feed water"}, {"B-1", 1, ""},
      {"P 2", 1, "Pump two"},  {"P2", 0, "old"},         {"", 0, "old"},
      // A zero byte names nothing the host holds: it is not asked.
      {std::string("S1\0", 3), 0, "old"}, {std::string("S1\0x", 4), 0, "old"},
      {n63, 1, "sixty-three"}, {n64, 1, "sixty-four"}, {n70, 1, "seventy"},
      {n70.substr(0, 69), 0, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "old";
    EXPECT_EQ(host::DisplayMapper::GetNodeData(c.name, out), c.found);
    // A name that is not found leaves the output as it was, unlike the registry calls, which clear
    // it.
    EXPECT_EQ(out, c.display);
    // The view gives the same answer; scratch is left as it was.
    std::string scratch = "old";
    std::string_view view = "none";
    EXPECT_EQ(host::shown_name_view(c.name, scratch, view), c.found == 1);
    EXPECT_EQ(view, c.found ? std::string_view(c.display) : "none");
    EXPECT_EQ(scratch, "old");
  }
  {
    // Once the report in progress has failed, no name is shown.
    const host::HostReport report;
    // "S1" is still in the loaded project, so only the failure can make the lookups below miss.
    host::in_force::fail("attributes", "failed");
    std::string out = "old", scratch = "old";
    std::string_view view = "none";
    EXPECT_EQ(host::DisplayMapper::GetNodeData("S1", out), 0);
    EXPECT_FALSE(host::shown_name_view("S1", scratch, view));
    EXPECT_EQ(out + scratch + std::string(view), "oldoldnone");
  }
  host::reset_host();
  std::string out;
  EXPECT_EQ(host::DisplayMapper::GetNodeData("S1", out), 0);
  std::string_view view = "none";
  EXPECT_FALSE(host::shown_name_view("S1", out, view));
}

TEST_F(HostServices, SizerTemplateCodes) {
  // Category and type match with outer blanks and letter case ignored, and the first matching
  // entry wins: " cp" with "centrif " repeats the first entry, so CP-2 is not returned. The code
  // itself keeps its blanks, as " HE 1 " shows.
  testing_support::load_project(R"({"sizer_templates": [
      {"category": "CP", "type": "CENTRIF", "code": "CP-1"},
      {"category": " cp\t", "type": "centrif ", "code": "CP-2"},
      {"category": "HE", "type": "FLOAT HEAD", "code": " HE 1 "},
      {"category": "TK", "code": "TK-1"}]})");
  // Blanks inside a type count, so "FLOATHEAD" misses "FLOAT HEAD". An entry without a type
  // answers an empty or blank type, but an empty type does not stand for any type: "CP" with ""
  // finds nothing.
  struct Case {
    const char* category;
    const char* type;
    int found;
    const char* code;
  } cases[] = {
      {"CP", "CENTRIF", 1, "CP-1"},   {"cp ", "  Centrif", 1, "CP-1"}, {"HE", "float head", 1, " HE 1 "},
      {"HE", "FLOATHEAD", 0, ""},     {"TK", "", 1, "TK-1"},           {"TK", " ", 1, "TK-1"},
      {"CP", "", 0, ""},              {"", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + "/" + c.type);
    std::string code = "old";
    EXPECT_EQ(host::CovVROLib::GetInteractiveSizerTemplateCode(c.category, c.type, code), c.found);
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
