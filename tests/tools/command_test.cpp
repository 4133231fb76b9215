// The repgen command's paths, run as a user runs them: the program in a
// process of its own, its exit code, its standard output and error, and the
// files it leaves. A report the command writes must be exactly what the
// library writes when a host calls it with the same settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "command_runner.h"
#include "host/object_store.h"
#include "project/project_loader.h"
#include "report/many_report.h"
#include "report/object_report.h"
#include "report/report_state.h"
#include "report/terminate_report.h"
#include "cli/run_summary.h"
#include "support/test_support.h"
#include "tables/stage_units.h"
#include "template/template_parser.h"

namespace {

namespace fs = std::filesystem;
using command_test::CommandRun;
using testing_support::files_in;
using command_test::repgen;
using testing_support::ChangeDir;
using testing_support::ListOf;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using command_test::kSource;
using command_test::kPlant;
using command_test::kProject;
using command_test::kTemplate;
using command_test::kColumn;
using command_test::kExchanger;
using command_test::kDrum;
using command_test::kPump;
using command_test::kPiping;
using command_test::size_of;

// What the library writes for the example when a host calls it directly:
// the stores of the example, its design data folder, one run of reports.
struct LibraryReport {
  // Names as the item store spells them, in the order the report takes them. There is no default,
  // so a test fills this before the call.
  std::vector<std::string> items;
  std::string processStore = "process";
  // Passed on as an int: 1 is the counterpart of a run with links, 0 that of --no-links.
  int links = 1;
  std::string templatePath = kTemplate;
  std::string projectName = "Gas Plant Unit 100";
  std::string scenario = "Base case";
  // The defaults from the template to this folder must agree with what the command takes from the
  // example's project file. If one of those settings changes there, the first test below fails
  // until this copy follows.
  std::string costsDir = kPlant + "/costs";
};

// The library as a new process of the command finds it: a new done-object
// list, and no column-profile units remembered from earlier reports.
void start_process() {
  // Reports running in one test process share this list, while two runs of the command do not.
  // Without a new list, a second library call could find objects marked done by the first and
  // write a different report.
  repgen::tav_gDone_obj_list_create();
  // The loop goes over pointers so that the global lists themselves are cleared. A loop over
  // values would clear copies and leave the units in place.
  for (std::string* units : {&repgen::gStageFlowUnits, &repgen::gStageDutyUnits,
                             &repgen::gStagePressureUnits, &repgen::gStageTemperatureUnits})
    units->clear();
}

// One process of the command.
void library_call(const LibraryReport& r, const std::string& path, int append) {
  // Must come before the report call, and is paired with the list's deletion at the end of this
  // function.
  start_process();
  ListOf items(r.items);
  {
    // The design data is found through the current directory, so the call runs inside the plant's
    // folder. The block ends the change right after the call, and a relative report path would be
    // taken from the plant's folder, which is why callers pass one from a TempDir.
    ChangeDir designFolder(kPlant);
    // A failed ASSERT returns from this helper alone: the calling test goes on, and the deletion
    // of the list below is skipped.
    ASSERT_EQ(repgen::rep_gen_html_report_many("proj", items, r.processStore.c_str(), "size", path,
                                               append, r.links, r.templatePath.c_str(),
                                               r.projectName, r.scenario, r.costsDir),
              1);
  }
  repgen::tav_gDone_obj_list_delete();
}

// Gives the finished document as text for a byte by byte comparison. The path is written to, so
// callers keep it apart from the command's own output.
std::string library_report(const LibraryReport& r, const std::string& path) {
  library_call(r, path, 0);
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and do not
  // compile in a function that returns a string.
  EXPECT_EQ(repgen::rep_gen_terminate_report(path), 1);
  return read_file(path);
}

// Each test runs the command as a child process, then has the library write the same report within
// the test process, and compares the two texts. The project loaded here serves the library side;
// the command loads its own from --project.
class Command : public ::testing::Test {
protected:
  void SetUp() override {
    // Fixes the time for both sides: the child inherits the variable and the library reads it in
    // this process. With the real clock, the two reports could carry different dates and fail to
    // match.
    testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
    // A fatal failure in SetUp makes gtest skip the test's body, so no test goes on without its
    // stores. The message says why the load failed.
    ASSERT_TRUE(host::load_project(kProject)) << host::last_load_error();
  }
  // The host's stores are global to the test process, so they are reset before the next test loads
  // the project again.
  void TearDown() override { host::reset_host(); }

  // As a member it is built before SetUp sets the variable and destroyed after TearDown, so it
  // spans the whole time the variable is changed.
  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
  std::string expected(const std::string& name) const { return dir.file("expected-" + name); }

  // Holds what the command reads and writes. Tests compare its whole listing, so anything else put
  // here would show up as a file the command left.
  TempDir dir;
  TempDir library;  // where the library's own reports go
};

// Gives only the two required options, so the items, links, template, names and costs folder all
// come from the project's defaults.
TEST_F(Command, WritesTheWholeExampleReportWithTheProjectsDefaults) {
  // The relative --out, and the relative name given to size_of, both resolve against this folder.
  ChangeDir here(dir.path());
  const CommandRun run = repgen({"report", "--project", kProject, "--out", "report.html"});
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, "");
  // The success line goes to standard error, so standard output stays empty. It repeats the path
  // as it was given, not made absolute.
  EXPECT_EQ(run.err, "repgen: wrote report.html (5 items, " + size_of("report.html") + ")\n");

  LibraryReport r;
  // Without --items the command reports the whole item store, so the library gets the store's own
  // list in the store's own order.
  r.items = host::store_object_names("proj");
  ASSERT_EQ(r.items.size(), 5u);
  EXPECT_EQ(read_file(dir.file("report.html")), library_report(r, library.file("report.html")));
  // An exact listing also proves that no companion file, open-report record or temporary file
  // stays beside a finished report.
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"report.html"});
}

// Overrides the items, links, project name, scenario and costs folder together. The template is
// left alone, so that default still has to come from the project.
TEST_F(Command, OptionsOnTheCommandLineWinOverTheProjectsDefaults) {
  TempDir costs;  // no costs report files at all
  // Makes the relative project path below resolve. The report goes to an absolute path, so nothing
  // is written into the source tree.
  ChangeDir here(kSource);
  const std::string out = dir.file("report.html");
  // The blanks around the comma are not part of the names. The pump stands before the column, and
  // the report must keep that order.
  const CommandRun run = repgen({"report", "--project", "examples/plant/project.json", "--items",
                          kPump + " , " + kColumn, "--no-links", "--project-name", "Revamp",
                          "--scenario", "Study 2", "--costs-dir", costs.path().string(), "--out",
                          out});
  EXPECT_EQ(run.exit, 0) << run.err;

  // Changes the same settings as the options above; whatever is not set here must still equal the
  // project's default.
  LibraryReport r;
  r.items = {kPump, kColumn};
  r.links = 0;
  r.projectName = "Revamp";
  r.scenario = "Study 2";
  r.costsDir = costs.path().string();
  EXPECT_EQ(read_file(out), library_report(r, library.file("report.html")));
}

// Builds one report in three runs of the command: start it, append to it, finish it. What one run
// must tell the next can travel only through the files beside the report.
TEST_F(Command, AppendsWithoutFinishingThenFinishes) {
  ChangeDir here(dir.path());
  // The first name is in lower case with leading blanks and a CRLF ending, and an empty line
  // follows it. The library is given kColumn for the same entry below, so the report must show the
  // store's spelling and not the file's.
  write_file("first-items", "  eqp tower     c-101 debutanizer\r\n\n" + kExchanger + "\n");
  const CommandRun first = repgen({"report", "--project", kProject, "--items-file", "first-items",
                            "--no-finish", "--out", "report.html"});
  EXPECT_EQ(first.exit, 0) << first.err;
  // An open report is three files: the report so far, its companion report.htm! and the record
  // report.html.repgen-open. The later runs need all of them.
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"first-items", "report.html", "report.htm!",
                                                         "report.html.repgen-open"}));
  const CommandRun second = repgen({"report", "--project", kProject, "--items", kDrum + "," + kPump,
                             "--append", "--no-finish", "--out", "report.html"});
  EXPECT_EQ(second.exit, 0) << second.err;
  // Takes no project or template: what is needed to close the report was left beside it by the
  // earlier runs.
  const CommandRun finish = repgen({"finish", "--out", "report.html"});
  EXPECT_EQ(finish.exit, 0) << finish.err;
  // Finishing joins the companion file into the report and removes it together with the record.
  // The items file is the test's own and stays.
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"first-items", "report.html"}));

  // The same three steps as three processes of a host.
  const std::string path = library.file("report.html");
  LibraryReport r;
  r.items = {kColumn, kExchanger};
  // The 0 starts a new report and the 1 below appends to it. Both calls begin with start_process,
  // so nothing held in memory passes from one to the other, as between two runs of the command.
  library_call(r, path, 0);
  r.items = {kDrum, kPump};
  library_call(r, path, 1);
  repgen::CReportTemplate reportTemplate(kTemplate.c_str());
  // Reading the template also writes out its heading. That output is caught here and dropped,
  // since the report already has one.
  testing_support::CapturedOutput heading;
  repgen::rep_gen_read_template(reportTemplate, heading.out());
  // The join needs the template's end line, so the template has to be read first.
  ASSERT_EQ(repgen::join_report(path, reportTemplate.ItEndLine()), 1);
  EXPECT_EQ(read_file("report.html"), read_file(path));
}

// Covers the report of a single object, which library_call cannot make, so the test does the same
// preparation and clean-up by hand.
TEST_F(Command, WritesAnObjectReport) {
  const std::string out = dir.file("block.html");
  const CommandRun run = repgen({"object", "--project", kProject, "--store", "process", "--object",
                          "B-C101", "--appendix-header", "--out", out});
  EXPECT_EQ(run.exit, 0) << run.err;
  // No item count here, unlike the line of the report subcommand: an object report has one
  // subject.
  EXPECT_EQ(run.err, "repgen: wrote " + out + " (" + size_of(out) + ")\n");

  const std::string path = library.file("block.html");
  start_process();
  // The last argument, 1, is the counterpart of --appendix-header above.
  ASSERT_EQ(repgen::wrap_rep_gen_report_object_htm(path, "process", "B-C101", kTemplate.c_str(), 1), 1);
  repgen::tav_gDone_obj_list_delete();
  EXPECT_EQ(read_file(out), read_file(path));
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"block.html"});
}

// The template the tool comes with must pass its own check. The listing and warnings go to
// standard output, so that is what a failure prints.
TEST_F(Command, ChecksTheDefaultTemplateWithoutWarnings) {
  const CommandRun run = repgen({"check-template", kTemplate});
  EXPECT_EQ(run.exit, 0) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("warning:"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("\nNo warnings.\n")) << run.out;
}

// A line of the default template's that writes the program name, version
// and build before its policy (line 5, then 6): check-template warns, and a
// report with it writes the same warning, once, and is written.
TEST_F(Command, WarnsOfProjectTextsBeforeThePolicy) {
  ChangeDir here(dir.path());
  const std::string text = read_file(kTemplate);
  // Despite its name this is an offset, not a line number: where the charset line starts. That
  // line is 23 characters with its newline and stands directly before the policy line, so the
  // policy's position less 23 gives its start.
  const std::size_t line4 = text.find("<meta http-equiv=\"Content-Security-Policy\"") - 23;
  // Stops the test if the template no longer has the charset line directly before the policy, in
  // which case the offset above would cut the text at the wrong place.
  ASSERT_EQ(text.substr(line4, 23), "<meta charset=\"utf-8\">\n");
  // Tries the marker in an attribute and in an element's text; the warning must be the same for
  // both.
  for (const std::string line : {"<meta name=\"generator\" content=\"_VERSION_\">", "<title>by _VERSION_</title>"}) {
    SCOPED_TRACE(line);
    write_file("version.html", text.substr(0, line4) + line + "\n" + text.substr(line4));
    const std::string warning =
        "version.html:4: warning: _VERSION_ puts texts of the project (the program name, version "
        "and build) before the Content-Security-Policy on line 6, which guards only what follows "
        "it: a script in them would run; move this line below the policy\n";
    const CommandRun check = repgen({"check-template", "version.html"});
    // A warning makes check-template exit with 1, while the report and object runs below still
    // write their file and exit with 0.
    EXPECT_EQ(check.exit, 1);
    // The leading newline requires the warning to start a line of its own, and the end fixes the
    // count, in the singular for one.
    EXPECT_TRUE(check.out.ends_with("\n" + warning + "1 warning.\n")) << check.out;
    // --quiet leaves out what the run wrote, never the template's warnings.
    const CommandRun report = repgen({"report", "--project", kProject, "--template", "version.html",
                                      "--quiet", "--out", "r.html"});
    EXPECT_EQ(report.exit, 0);
    // Comparing the whole text proves three things at once: the warning came, it came a single
    // time, and --quiet held back the success line.
    EXPECT_EQ(report.err, "repgen: " + warning);
    const CommandRun object = repgen({"object", "--project", kProject, "--store", "process", "--object",
                                      "B-C101", "--template", "version.html", "--quiet", "--out",
                                      "o.html"});
    EXPECT_EQ(object.exit, 0);
    EXPECT_EQ(object.err, "repgen: " + warning);
  }
}

// One small template sets off all the warnings expected below, and the complete output is
// compared, so a change in wording, order or column widths shows up here.
TEST_F(Command, ChecksATemplateWithEveryKindOfWarning) {
  ChangeDir here(dir.path());
  write_file("bad.html",
             "<html><table>\n"
             "<p>_DATE_ <a href=\"#_DEST_ITEM_\">_TO_ITEM_</a></p>\n"
             "<h3>_OBJ_NAME_</h3>\n"
             "<h4>_OBJ_NAME_</h4>\n"
             "<a href=\"#x\">_VALUE_</a> _TABLE_VALUE_LINK_\n"
             "<TABLE>\n"
             "<TR><TH>P</TH></TR>\n"
             "<TR class=\"row\"><TD>_PROP_ _VALUE_</TD></TR>\n"
             "</TR>\n"
             "<p>_VERSION_</p>\n");
  const CommandRun run = repgen({"check-template", "bad.html"});
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(run.err, "");
  // First the sections with their line numbers, then the warnings: the one about the whole file
  // without a number, the rest in line order, where one line may have several. They add up to 1 +
  // 2 + 1 + 1 + 2 + 3 + 3 + 1 = 14.
  EXPECT_EQ(run.out,
            "Heading:\n"
            "    1  written                          <html><table>\n"
            "    2  written, _DATE_ = the date       <p>_DATE_ <a href=\"#_DEST_ITEM_\">_TO_ITEM_</a></p>\n"
            "    3  ObjNameLine                      <h3>_OBJ_NAME_</h3>\n"
            "    4  ObjNameLine                      <h4>_OBJ_NAME_</h4>\n"
            "    5  ValueLinkLine                    <a href=\"#x\">_VALUE_</a> _TABLE_VALUE_LINK_\n"
            "\n"
            "TableHead, lines 6-7:\n"
            "    6                                   <TABLE>\n"
            "    7                                   <TR><TH>P</TH></TR>\n"
            "\n"
            "TableRow, lines 8-9:\n"
            "    8                                   <TR class=\"row\"><TD>_PROP_ _VALUE_</TD></TR>\n"
            "    9                                   </TR>\n"
            "\n"
            "TableEnd, line 10:\n"
            "   10                                   <p>_VERSION_</p>\n"
            "\n"
            "Trailer: no lines\n"
            "\n"
            "bad.html: warning: the heading has no Content-Security-Policy <meta http-equiv> in "
            "its head: a script or an event handler (onerror=...) in a store text runs for "
            "whoever opens the report; the template that comes with repgen has one to copy\n"
            "bad.html:1: warning: \"<table\" does not start the table (only \"<TABLE\" in capitals "
            "does); the line stays in the heading\n"
            "bad.html:1: warning: <table> is not closed before the table (line 6): the heading is "
            "written again before the tables of each process block, and each copy opens it again "
            "inside the one before\n"
            "bad.html:2: warning: \"_TO_ITEM_\" is lost: \"_DATE_\" comes first in the marker "
            "order, and the line is written with the date in place\n"
            "bad.html:3: warning: the line is stored in ObjNameLine and written later, in the report's "
            "body: it leaves the <table> that line 1 opens, which the heading writes without it\n"
            "bad.html:4: warning: ObjNameLine is filled again: this line replaces line 3\n"
            "bad.html:4: warning: the line is stored in ObjNameLine and written later, in the report's "
            "body: it leaves the <table> that line 1 opens, which the heading writes without it\n"
            "bad.html:5: warning: the link line has no \"_DEST_\": values are shown without links\n"
            "bad.html:5: warning: \"_TABLE_VALUE_LINK_\" stays in the report as it stands, where it "
            "shows as text: put it inside an HTML comment (<!-- _TABLE_VALUE_LINK_ -->)\n"
            "bad.html:5: warning: the line is stored in ValueLinkLine and written later, in the report's "
            "body: it leaves the <table> that line 1 opens, which the heading writes without it\n"
            "bad.html:8: warning: \"</TR>\" on the \"<TR \" line is not seen: the row prototype "
            "runs on to line 9\n"
            "bad.html:8: warning: the row prototype has no \"_UNIT_\": no row shows its unit and "
            "no column profile gets its stage units\n"
            "bad.html:8: warning: the table ends early: no line after the row prototype holds "
            "\"</TABLE>\", so TableEnd takes the rest of the file (to line 10)\n"
            "bad.html:10: warning: \"_VERSION_\" in the table is not a marker; the line is part of "
            "TableEnd\n"
            "14 warnings.\n");
}

// Every error: its exit code and its whole message, and no report left.
TEST_F(Command, ErrorsSayWhatIsWrongWithWhichFile) {
  // This test stays in its starting directory and uses full paths, which the messages must repeat
  // as given.
  const std::string out = dir.file("report.html");
  const std::string broken = dir.file("broken.json");
  write_file(broken, "{\n  \"stores\": { \"proj\": [ }\n}\n");
  // The failed load is wanted for its message: the command must report the same text, so the test
  // does not depend on how the JSON parser words it. The project loaded by SetUp is not needed
  // afterwards, since the cases run in processes of their own.
  ASSERT_FALSE(host::load_project(broken));
  const std::string brokenMessage = host::last_load_error();
  const std::string badSetting = dir.file("bad-setting.json");
  // The text "yes" is refused where true or false belongs; it is not converted.
  write_file(badSetting, "{ \"report\": { \"links\": \"yes\" } }\n");
  const std::string unknownSetting = dir.file("unknown-setting.json");
  // A misspelt setting is an error that names its place in the file. If it were passed over, the
  // user would get the default without knowing.
  write_file(unknownSetting, "{ \"report\": { \"tmplate\": \"x.html\" } }\n");
  // Is not created, so it can stand for a file, a folder or the parent folder of a report that is
  // not there.
  const std::string missing = dir.file("missing");
  const std::string ownTemplate = dir.file("own.html");
  // A copy, because some cases name it as both the template and the --out file, and one tries to
  // finish it. The source tree's template is then not at stake.
  write_file(ownTemplate, read_file(kTemplate));

  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string err;
  };
  // Besides wrong input, the cases cover reports that cannot be written, --append and finish
  // without an open report, and an --out that would replace the template being read.
  const std::vector<Case> cases = {
      {{"report", "--project", missing + ".json", "--out", out},
       2,
       "repgen: " + missing + ".json: cannot be read: No such file or directory\n"},
      {{"report", "--project", broken, "--out", out}, 2, "repgen: " + brokenMessage + "\n"},
      {{"report", "--project", badSetting, "--out", out},
       2,
       "repgen: " + badSetting + ": /report/links: expected true or false\n"},
      {{"report", "--project", unknownSetting, "--out", out},
       2,
       "repgen: " + unknownSetting + ": /report/tmplate: unknown setting of repgen report\n"},
      {{"report", "--project", kProject, "--template", missing + ".html", "--out", out},
       2,
       "repgen: " + missing + ".html: cannot be read: No such file or directory\n"},
      {{"report", "--project", kProject, "--items", kColumn + ",EQP PUMP      P-999", "--out", out},
       2,
       "repgen: " + kProject + ": the item store \"proj\" has no item \"EQP PUMP      P-999\"; "
       "repgen items lists the items of the store\n"},
      {{"report", "--project", kProject, "--item-store", "items", "--out", out},
       2,
       "repgen: " + kProject +
           ": there is no store \"items\" (the item store); repgen stores lists the stores of "
           "the project\n"},
      {{"report", "--project", kProject, "--items-file", missing, "--out", out},
       2,
       "repgen: " + missing + ": cannot be read: No such file or directory\n"},
      {{"report", "--project", kProject, "--costs-dir", missing, "--out", out},
       2,
       "repgen: " + missing + ": cannot be read: no such folder\n"},
      {{"report", "--project", kProject, "--out", missing + "/report.html"},
       2,
       "repgen: " + missing + "/report.html: cannot be written: No such file or directory\n"},
      {{"report", "--project", kProject, "--out", dir.path().string()},
       2,
       "repgen: " + dir.path().string() + ": cannot be written: it is a folder\n"},
      {{"report", "--project", kProject, "--no-finish", "--out", missing + "/report.html"},
       2,
       "repgen: " + missing + "/report.html: cannot be written: No such file or directory\n"},
      {{"report", "--project", kProject, "--no-finish", "--out", dir.path().string()},
       2,
       "repgen: " + dir.path().string() + ": cannot be written: it is a folder\n"},
      {{"report", "--project", kProject, "--append", "--no-finish", "--out", out},
       2,
       "repgen: " + out + ": there is no such report; --append works only on a report left "
       "open by --no-finish\n"},
      {{"report", "--project", kProject, "--append", "--out", ownTemplate + "x"},
       2,
       "repgen: " + ownTemplate + "x: there is no such report; --append works only on a report "
       "left open by --no-finish\n"},
      {{"report", "--project", kProject, "--template", ownTemplate, "--out", ownTemplate},
       2,
       "repgen: " + ownTemplate + ": is " + ownTemplate +
           ", which the report is made from; choose another --out\n"},
      {{"object", "--project", kProject, "--store", "process", "--object", "B-C101", "--template",
        ownTemplate, "--out", ownTemplate},
       2,
       "repgen: " + ownTemplate + ": is " + ownTemplate +
           ", which the report is made from; choose another --out\n"},
      {{"object", "--project", kProject, "--store", "process", "--object", "B-X999", "--out", out},
       2,
       "repgen: " + kProject + ": the store \"process\" has no object \"B-X999\"\n"},
      {{"finish", "--out", out},
       2,
       "repgen: " + out + ": there is no such report; finish works only on a report left open "
       "by --no-finish\n"},
      {{"finish", "--out", ownTemplate},
       2,
       "repgen: " + ownTemplate + ": is not an open report (there is no " + ownTemplate +
           ".repgen-open); finish works only on a report left open by --no-finish\n"},
      {{"check-template", missing + ".html"},
       2,
       "repgen: " + missing + ".html: cannot be read: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const CommandRun run = repgen(c.args);
    EXPECT_EQ(run.exit, c.exit) << c.args[0] << " " << c.args[2];
    EXPECT_EQ(run.err, c.err);
    // Messages go to standard error, so output sent on to a file or another program does not get
    // mixed with them.
    EXPECT_EQ(run.out, "");
  }
  // Checked once after all the cases: just the test's own input files are left, with no report,
  // companion file or record from a run that failed.
  EXPECT_EQ(files_in(dir.path()),
            (std::set<std::string>{"broken.json", "bad-setting.json", "unknown-setting.json",
                                   "own.html"}));
  // The refusal has to come before the first write, or the template would already be damaged.
  EXPECT_EQ(read_file(ownTemplate), read_file(kTemplate));
}

// Usage: each misuse says what is wrong and where to read more, exit 2;
// help and the version, asked for anywhere, exit 0.
TEST_F(Command, UsageErrorsSayWhatIsWrong) {
  // Several cases use the relative --out "x". Should one of them write after all, the file would
  // land here and the listing below would show it.
  ChangeDir here(dir.path());
  const std::string version = std::string("repgen ") + REPGEN_VERSION_TEXT + "\n";
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string out;
    std::string err;
  };
  // The pair --links and --no-links is given in both orders and must produce one and the same
  // message. The --version cases leave out required options, so the version has to be answered
  // before those are checked.
  const std::vector<Case> cases = {
      {{}, 2, "",
       "repgen: a subcommand is required: report, object, finish, check-template, export, items, "
       "stores, preview or completions (repgen --help)\n"},
      {{"bogus", "--project", kProject}, 2, "",
       "repgen: \"bogus\" is not a subcommand; the subcommands are report, object, finish, "
       "check-template, export, items, stores, preview and completions (repgen --help)\n"},
      {{"report", "--out", dir.file("report.html")}, 2, "",
       "repgen report: --project is required\nRun 'repgen report --help' for the options.\n"},
      {{"report", "--project", kProject, "--items", "A", "--items-file", "B", "--out", "x"}, 2, "",
       "repgen report: --items excludes --items-file\nRun 'repgen report --help' for the "
       "options.\n"},
      {{"report", "--project", kProject, "--links", "--no-links", "--out", "x"}, 2, "",
       "repgen report: --links excludes --no-links\nRun 'repgen report --help' for the "
       "options.\n"},
      {{"report", "--project", kProject, "--no-links", "--links", "--out", "x"}, 2, "",
       "repgen report: --links excludes --no-links\nRun 'repgen report --help' for the "
       "options.\n"},
      {{"report", "--project", "", "--out", "x"}, 2, "",
       "repgen report: --project: no file given (the path is empty)\nRun 'repgen report --help' "
       "for the options.\n"},
      {{"report", "--project", kProject, "--costs-dir", "", "--out", "x"}, 2, "",
       "repgen report: --costs-dir: no folder given (the path is empty)\nRun 'repgen report "
       "--help' for the options.\n"},
      {{"check-template", ""}, 2, "",
       "repgen check-template: template: no file given (the path is empty)\nRun 'repgen "
       "check-template --help' for the options.\n"},
      {{"export", "--project", kProject, "--out", ""}, 2, "",
       "repgen export: --out: no file given (the path is empty)\nRun 'repgen export --help' for "
       "the options.\n"},
      {{"report", "--project", kProject, "--out", "x", "--xlsx", ""}, 2, "",
       "repgen report: --xlsx: no file given (the path is empty)\nRun 'repgen report --help' for "
       "the options.\n"},
      {{"--version"}, 0, version, ""},
      {{"report", "--version"}, 0, version, ""},
      {{"object", "--store", "process", "--version"}, 0, version, ""},
      {{"finish", "--version"}, 0, version, ""},
      {{"check-template", "--version"}, 0, version, ""},
      {{"export", "--version"}, 0, version, ""},
  };
  for (const Case& c : cases) {
    const CommandRun run = repgen(c.args);
    // The first case has no arguments at all, so the label must not read the first or last of them
    // unless there are some.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back());
    EXPECT_EQ(run.exit, c.exit);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{});
  // Kept out of the table because only parts of the help are checked; its full text changes with
  // each option added.
  const CommandRun help = repgen({"report", "--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("--costs-dir"), std::string::npos);
  EXPECT_NE(help.out.find("--links Excludes: --no-links"), std::string::npos) << help.out;
}

// Input that leaves nothing to report, or that a reproducible report cannot
// use: exit 2 with the reason, naming the file, and no report written.
TEST_F(Command, InputWithNothingToReportIsRefused) {
  ChangeDir here(dir.path());
  write_file("empty-items", "");
  // Not empty, yet without an item: lines of blanks, a tab and a CRLF ending count as blank. The
  // message is the same as for an empty file.
  write_file("blank-items", "\n  \r\n\t\n");
  // The length is given because the text holds zero bytes, at which a plain C string would end: 2
  // for the byte order mark and 4 times 2 for the characters make 10. The literal is split after
  // \xFE because E is a hex digit and would be read as part of the escape.
  write_file("utf16-items", std::string("\xFF\xFE" "E\0Q\0P\0\n\0", 10));
  write_file("unknown-items", "\xEF\xBB\xBF" + kPump + "\n\nEQP PUMP      P-999\n");
  // Opening a folder as an items file must give a clear reason instead of an empty list.
  fs::create_directory("folder");
  const std::string noItems = "; leave out --items to report every item\n";
  const std::string noLines = ": no items given; leave out --items-file to report every item\n";
  const std::string notPlain =
      ", not a plain number of seconds since 1970-01-01 00:00:00 UTC (digits only, as date +%s "
      "prints it); set it to a number of seconds, or unset it for the local time\n";
  struct Case {
    std::vector<std::string> args;
    const char* epoch;  // SOURCE_DATE_EPOCH for the run
    std::string err;
  };
  const std::vector<std::string> report = {"report", "--project", kProject, "--out", "report.html"};
  // Takes the extra options by value and puts the common arguments in front, so the shared list
  // stays as it is for the next case.
  const auto with = [&report](std::vector<std::string> more) {
    more.insert(more.begin(), report.begin(), report.end());
    return more;
  };
  // The bad dates include forms that a lenient number parser would accept, such as "1e3" and " 5".
  // 253402300800 is the first second of the year 10000, one past the last allowed. The
  // check-template case shows that the variable is checked there too.
  const std::vector<Case> cases = {
      {with({"--items", ""}), "1700000000", "repgen: no items given" + noItems},
      {with({"--items", " , ,"}), "1700000000", "repgen: no items given" + noItems},
      {with({"--items-file", "empty-items"}), "1700000000", "repgen: empty-items" + noLines},
      {with({"--items-file", "blank-items"}), "1700000000", "repgen: blank-items" + noLines},
      {with({"--items-file", "utf16-items"}), "1700000000",
       "repgen: utf16-items: is UTF-16 text; save it as UTF-8\n"},
      {with({"--items-file", "folder"}), "1700000000",
       "repgen: folder: cannot be read: it is a folder\n"},
      {with({"--items-file", "unknown-items"}), "1700000000",
       "repgen: unknown-items:3: the item store \"proj\" has no item \"EQP PUMP      P-999\" (" +
           kProject + "); repgen items lists the items of the store\n"},
      {report, "abc", "repgen: SOURCE_DATE_EPOCH is \"abc\"" + notPlain},
      {report, "1e3", "repgen: SOURCE_DATE_EPOCH is \"1e3\"" + notPlain},
      {report, " 5", "repgen: SOURCE_DATE_EPOCH is \" 5\"" + notPlain},
      {report, "", "repgen: SOURCE_DATE_EPOCH is \"\"" + notPlain},
      {report, "253402300800",
       "repgen: SOURCE_DATE_EPOCH is \"253402300800\", a date after the year 9999; set it to a "
       "number of seconds, or unset it for the local time\n"},
      {{"check-template", kTemplate}, "-1", "repgen: SOURCE_DATE_EPOCH is \"-1\"" + notPlain},
  };
  for (const Case& c : cases) {
    // Where the platform cannot hold an empty value, setting one leaves the variable unset. The
    // run would then use the local time and succeed, so the case is skipped there.
    if (!*c.epoch && !testing_support::kEmptyEnvironmentValues) continue;
    SCOPED_TRACE(c.err);
    // Set in this process and inherited by the child, so it must come before the run. The next
    // test's SetUp sets the usual value again.
    testing_support::set_env("SOURCE_DATE_EPOCH", c.epoch);
    const CommandRun run = repgen(c.args);
    EXPECT_EQ(run.exit, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // The listing includes folders, so the one made above is expected along with the four files.
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"empty-items", "blank-items", "utf16-items",
                                                         "unknown-items", "folder"}));
}

// An items file saved with a byte order mark reports its items like one
// without.
TEST_F(Command, AnItemsFileMayStartWithAByteOrderMark) {
  ChangeDir here(dir.path());
  // If the mark were kept as part of the first name, the pump would not be found in the store. The
  // CRLF endings must be dropped for the same reason.
  write_file("items", "\xEF\xBB\xBF" + kPump + "\r\n" + kColumn + "\r\n");
  const CommandRun run = repgen({"report", "--project", kProject, "--items-file", "items", "--out",
                                 "report.html"});
  EXPECT_EQ(run.exit, 0) << run.err;
  LibraryReport r;
  r.items = {kPump, kColumn};
  EXPECT_EQ(read_file("report.html"), library_report(r, library.file("report.html")));
}

// The command may touch an existing report only once the new one is certain to be written, so a
// failure must leave the old text whole.
TEST_F(Command, AFailedRunLeavesTheExistingReportUntouched) {
  ChangeDir here(dir.path());
  write_file("report.html", "the report of last week\n");
  // The project and the options are valid, but the store has no such item, so the run fails after
  // it has loaded the project.
  const CommandRun run = repgen({"report", "--project", kProject, "--items", "EQP TOWER     C-999",
                          "--out", "report.html"});
  EXPECT_EQ(run.exit, 2);
  EXPECT_EQ(read_file("report.html"), "the report of last week\n");
  // No temporary file may stay beside the old report either.
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"report.html"});

  // A run that succeeds replaces it whole.
  EXPECT_EQ(repgen({"report", "--project", kProject, "--items", kPump, "--out", "report.html"}).exit, 0);
  LibraryReport r;
  r.items = {kPump};
  // Equality with a fresh library report shows that nothing of the old text is left before, after
  // or within the new one.
  EXPECT_EQ(read_file("report.html"), library_report(r, library.file("report.html")));
}

}  // namespace
