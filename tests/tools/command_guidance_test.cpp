// What the command tells a user besides its reports: the names a project
// holds, the nearest names for a slip, what a run wrote, and the template
// warnings of a report's template. Each output compared whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <set>
#include <thread>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "command_runner.h"
#include "cli/run_summary.h"
#include "support/test_support.h"

namespace {

using command_test::CommandRun;
using command_test::repgen;
using testing_support::ChangeDir;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using command_test::kSource;
using command_test::kProject;
using command_test::kTemplate;
using command_test::kColumn;
using command_test::kPump;
using command_test::size_of;

// Googletest builds a new fixture for each test, so no test sees another's files.
// SOURCE_DATE_EPOCH is held at one value because tests here compare reports from separate runs
// byte for byte, and a clock time in them would differ from run to run.
class Guidance : public ::testing::Test {
protected:
  void SetUp() override { testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000"); }
  // Members are constructed before SetUp runs, so this one is made while the variable still has
  // the value the test process came with. Making it after set_env would be too late to see that
  // value.
  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
  // A ChangeDir in a test body is a local, so it is destroyed before this folder is. Keep that
  // order: a folder that is still the current directory can't be removed on every platform.
  TempDir dir;
};

// Both expected outputs are built from one table, so text and JSON must agree in fields, values
// and order.
TEST_F(Guidance, ItemsListsTheItemStoreAsTextAndAsJson) {
  // The fields stand in the order of the text columns. The codes are padded to 14 characters, and
  // the trailing spaces are compared too: "EQP PUMP" is followed by six.
  struct Item {
    std::string name, code, display, costs;
  };
  // The V-101 row has a display name that differs from its name, so mixing up the two columns
  // would show. The piping row has neither display name nor costs file: its text line still has
  // all three tabs, and its JSON has empty strings rather than absent keys.
  const std::vector<Item> items = {
      {kColumn, "EQP TOWER     ", "EQP TOWER     C-101 Debutanizer column", "C-101.htm"},
      {"EQP HEATEXCH  E-101 Feed/bottoms exchanger", "EQP HEATEXCH  ",
       "EQP HEATEXCH  E-101 Feed/bottoms exchanger", "E-101.htm"},
      {"EQP VESSEL    V-101 Reflux drum", "EQP VESSEL    ", "EQP VESSEL    V-101 Overhead reflux drum",
       "V-101.htm"},
      {kPump, "EQP PUMP      ", "EQP PUMP      P-101A/B Reflux pumps (one spare)", "P-101A.htm"},
      {"PLT PIPING    Unit 100 process piping", "PLT PIPING    ", "", ""},
  };
  std::string text, json = "[\n";
  for (const Item& item : items) {
    text += item.name + "\t" + item.code + "\t" + item.display + "\t" + item.costs + "\n";
    // The opening "[\n" is two characters long, so a size above 2 means that an item has already
    // been added and its brace must be closed with a comma first. The last item's brace is closed
    // after the loop, without a comma. Values are pasted in unescaped, so a table row with a quote
    // or a backslash would need escaping here.
    json += std::string(json.size() > 2 ? "  },\n" : "") + "  {\n    \"name\": \"" + item.name +
            "\",\n    \"code\": \"" + item.code + "\",\n    \"display_name\": \"" + item.display +
            "\",\n    \"costs_report_file\": \"" + item.costs + "\"\n";
  }
  json += "  }\n]\n";
  const CommandRun listed = repgen({"items", "--project", kProject});
  EXPECT_EQ(listed.exit, 0) << listed.err;
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(listed.out, text);
  // The first run named no store and this one names "proj"; both are held to the same table, which
  // pins "proj" as the item store used by default for this project.
  const CommandRun data = repgen({"items", "--project", kProject, "--item-store", "proj", "--json"});
  EXPECT_EQ(data.exit, 0) << data.err;
  EXPECT_EQ(data.out, json);
}

TEST_F(Guidance, StoresListsEachStoreWithItsObjects) {
  const CommandRun text = repgen({"stores", "--project", kProject});
  EXPECT_EQ(text.exit, 0) << text.err;
  // The stores are not in alphabetical order, so sorting them would fail here. The 5 objects of
  // "proj" are the five items of the test above.
  EXPECT_EQ(text.out, "proj\t5\nprocess\t16\nsize\t4\ncache\\VROxt\t4\nSTD\t1\n");
  const CommandRun json = repgen({"stores", "--project", kProject, "--json"});
  EXPECT_EQ(json.exit, 0) << json.err;
  // The store's name has a single backslash. JSON escapes it as two, and the C++ literal doubles
  // each again, hence four here against two in the text literal above.
  EXPECT_EQ(json.out,
            "[\n"
            "  {\n    \"name\": \"proj\",\n    \"objects\": 5\n  },\n"
            "  {\n    \"name\": \"process\",\n    \"objects\": 16\n  },\n"
            "  {\n    \"name\": \"size\",\n    \"objects\": 4\n  },\n"
            "  {\n    \"name\": \"cache\\\\VROxt\",\n    \"objects\": 4\n  },\n"
            "  {\n    \"name\": \"STD\",\n    \"objects\": 1\n  }\n"
            "]\n");
  // "itmes" gets no suggestion, only a pointer to the stores subcommand, whereas a name close to a
  // store's, such as "proces" in the next test, is answered with a guess.
  const CommandRun missing = repgen({"items", "--project", kProject, "--item-store", "itmes"});
  EXPECT_EQ(missing.exit, 2);
  EXPECT_EQ(missing.err, "repgen: " + kProject +
                            ": there is no store \"itmes\" (the item store); repgen stores lists "
                            "the stores of the project\n");
}

// A slip gets the nearest names and still exits 2, with nothing written.
TEST_F(Guidance, SlipsAreAnsweredWithTheNearestNames) {
  // The runs inherit this directory, so relative names such as r.html would land in it, where the
  // last check looks for them.
  ChangeDir here(dir.path());
  // The first line is a valid item and the second a slip, so the expected message must say items:2
  // and not merely name the file.
  write_file("items", kPump + "\ndebutaniser\n");
  const std::string noItem = "repgen: " + kProject + ": the item store \"proj\" has no item ";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The item slips cover a bare tag, other case and spacing, a plural and a tag that three items
  // resemble equally well. Suggestions quote the name in the store, not the display name: V-101
  // appears as "Reflux drum", not "Overhead reflux drum". "--x" follows --project-name and is
  // taken as its value despite the dashes, so only "--frobnicate" is reported, and without a
  // guess.
  const std::vector<Case> cases = {
      {{"report", "--project", kProject, "--items", "C-101", "--out", "r.html"},
       noItem + "\"C-101\"; did you mean \"" + kColumn + "\"?\n"},
      {{"report", "--project", kProject, "--items", "eqp tower c-101 debutanizer", "--out", "r.html"},
       noItem + "\"eqp tower c-101 debutanizer\"; did you mean \"" + kColumn + "\"?\n"},
      {{"export", "--project", kProject, "--items", "pumps", "--out", "r.xlsx"},
       noItem + "\"pumps\"; did you mean \"" + kPump + "\"?\n"},
      {{"report", "--project", kProject, "--items", "X-101", "--out", "r.html"},
       noItem + "\"X-101\"; did you mean \"" + kColumn +
           "\", \"EQP HEATEXCH  E-101 Feed/bottoms exchanger\" or \"EQP VESSEL    V-101 Reflux "
           "drum\"?\n"},
      {{"report", "--project", kProject, "--items-file", "items", "--out", "r.html"},
       "repgen: items:2: the item store \"proj\" has no item \"debutaniser\" (" + kProject +
           "); did you mean \"" + kColumn + "\"?\n"},
      {{"report", "--project", kProject, "--process-store", "proces", "--out", "r.html"},
       "repgen: " + kProject +
           ": there is no store \"proces\" (the process store); did you mean \"process\"?\n"},
      {{"object", "--project", kProject, "--store", "Procss", "--object", "B-C101", "--out",
        "r.html"},
       "repgen: " + kProject +
           ": there is no store \"Procss\" (the object's store); did you mean \"process\"?\n"},
      {{"export", "--project", kProject, "--sizing-store", "sizes", "--out", "r.xlsx"},
       "repgen: " + kProject +
           ": there is no store \"sizes\" (the sizing store); did you mean \"size\"?\n"},
      {{"report", "--project", kProject, "--itmes", "x", "--out", "r.html"},
       "repgen report: unknown option \"--itmes\" (did you mean \"--items\"?)\n"
       "Run 'repgen report --help' for the options.\n"},
      {{"report", "--projet", kProject, "--out", "r.html"},
       "repgen report: unknown option \"--projet\" (did you mean \"--project\"?)\n"
       "Run 'repgen report --help' for the options.\n"},
      {{"object", "--project", kProject, "--store=process", "--object", "B-C101", "--out",
        "r.html", "--apendix-header"},
       "repgen object: unknown option \"--apendix-header\" (did you mean \"--appendix-header\"?)\n"
       "Run 'repgen object --help' for the options.\n"},
      {{"report", "--project", kProject, "--project-name", "--x", "--frobnicate", "--out", "r.html"},
       "repgen report: unknown option \"--frobnicate\"\nRun 'repgen report --help' for the "
       "options.\n"},
      {{"reprot", "--project", kProject},
       "repgen: \"reprot\" is not a subcommand (did you mean \"report\"?); the subcommands are "
       "report, object, finish, check-template, export, items, stores, preview and completions (repgen --help)\n"},
  };
  for (const Case& c : cases) {
    const CommandRun run = repgen(c.args);
    // The expected message labels a failure, since the loop alone would not tell which case it
    // was.
    EXPECT_EQ(run.exit, 2) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // Comparing the whole set catches a stray working file as well as a report written in spite of
  // the error.
  EXPECT_EQ(testing_support::files_in(dir.path()), std::set<std::string>{"items"});
}

// One line for each file a run writes; --quiet leaves them out, never an
// error.
TEST_F(Guidance, ARunSaysWhatItWroteUnlessQuiet) {
  ChangeDir here(dir.path());
  const std::vector<std::string> report = {"report", "--project", kProject};
  // The argument list is taken by value, so the insertion changes only the copy that is returned.
  // The common arguments are captured by reference and must outlive the lambda.
  const auto with = [&report](std::vector<std::string> more) {
    more.insert(more.begin(), report.begin(), report.end());
    return more;
  };
  // An empty file means that the message has no $SIZE to fill in, as for a report left open.
  struct Case {
    std::vector<std::string> args;
    std::string err;  // $SIZE stands for the size of the file that the line names first
    std::string file;
  };
  // The rows depend on their order. open.html is begun with 1 item, grows by 2 to 3 and by 1 to 4,
  // and only that last step finishes it; later.html must be left open before finish can work on
  // it. Moving or dropping a row changes the counts or makes a later one fail.
  const std::vector<Case> cases = {
      {with({"--items", kColumn, "--out", "whole.html", "--xlsx", "whole.xlsx"}),
       "repgen: wrote whole.html (1 item, $SIZE)\n", "whole.html"},
      {with({"--items", kColumn, "--no-finish", "--out", "open.html"}),
       "repgen: wrote open.html (1 item, left open)\n", ""},
      {with({"--items", kPump + "," + kColumn, "--append", "--no-finish", "--out", "open.html"}),
       "repgen: added 2 items to open.html (3 items, left open)\n", ""},
      {with({"--items", kPump, "--append", "--out", "open.html"}),
       "repgen: added 1 item to open.html (4 items, $SIZE)\n", "open.html"},
      {with({"--items", kPump, "--no-finish", "--out", "later.html"}),
       "repgen: wrote later.html (1 item, left open)\n", ""},
      {{"finish", "--out", "later.html"}, "repgen: finished later.html (1 item, $SIZE)\n",
       "later.html"},
      {{"object", "--project", kProject, "--store", "process", "--object", "B-C101", "--out",
        "block.html"},
       "repgen: wrote block.html ($SIZE)\n", "block.html"},
      {{"export", "--project", kProject, "--out", "all.xlsx"},
       "repgen: wrote all.xlsx (5 items, $SIZE)\n", "all.xlsx"},
  };
  for (const Case& c : cases) {
    // The flag goes onto a copy, because the second pass needs the arguments as they stand in the
    // table and looks at the last of them.
    std::vector<std::string> quiet = c.args;
    quiet.push_back("--quiet");
    const CommandRun hushed = repgen(quiet);
    EXPECT_EQ(hushed.exit, 0) << hushed.err;
    EXPECT_EQ(hushed.err, "");
  }
  // No row writes never.html, so finish has nothing to work on, and the error must come through
  // although --quiet is given.
  const CommandRun failed = repgen({"finish", "--quiet", "--out", "never.html"});
  EXPECT_EQ(failed.exit, 2);
  EXPECT_EQ(failed.err, "repgen: never.html: there is no such report; finish works only on a "
                        "report left open by --no-finish\n");
  // Again, saying it: the open report's steps and finish from the start.
  for (const char* file : {"open.html", "open.htm!", "open.html.repgen-open", "later.html",
                           "later.htm!", "later.html.repgen-open"})
    std::filesystem::remove(file);
  // The first pass left open.html and later.html finished, so their rows need a fresh start to
  // give the same counts. The other rows write whole files and simply replace what is there.
  // Removing a name that does not exist is no error for std::filesystem::remove.
  for (const Case& c : cases) {
    const CommandRun run = repgen(c.args);
    EXPECT_EQ(run.exit, 0) << run.err;
    std::string expected = c.err;
    // The size is taken after the run, from the file as it now stands, and 5 is the length of
    // "$SIZE". It is formatted by the command's own size_text, so this checks that the right file
    // was measured, not how sizes are worded.
    if (!c.file.empty()) expected.replace(expected.find("$SIZE"), 5, size_of(c.file));
    // This row writes two files and so tells two lines. It is known by its last argument, so the
    // workbook's name must stay last in the row.
    if (c.args.back() == "whole.xlsx")
      expected += "repgen: wrote whole.xlsx (1 item, " + size_of("whole.xlsx") + ")\n";
    EXPECT_EQ(run.err, expected);
  }
}

// The warnings check-template gives for a template come with every report
// written with it, once, and leave the exit code as it is.
TEST_F(Guidance, ReportsShowTheirTemplatesWarnings) {
  ChangeDir here(dir.path());
  std::string text = read_file(kTemplate);
  const std::string unit = "<td class=\"unit\">_UNIT_</td>";
  // If the default template's cell is ever reworded, the test stops here instead of erasing at an
  // invalid position.
  ASSERT_NE(text.find(unit), std::string::npos);
  text.erase(text.find(unit), unit.size());
  write_file("t.html", text);
  const CommandRun check = repgen({"check-template", "t.html"});
  EXPECT_EQ(check.exit, 1);
  const std::size_t at = check.out.find("t.html:");
  ASSERT_NE(at, std::string::npos) << check.out;
  // The end is the newline's position plus one, so the newline is kept: with the name at 4 and the
  // newline at 20, 17 characters are taken. The result is the exact line that the other
  // subcommands should print.
  const std::string warning = "repgen: " + check.out.substr(at, check.out.find('\n', at) + 1 - at);
  // Only the end is compared, which leaves out the line number, so edits elsewhere in the default
  // template do not break this test.
  EXPECT_TRUE(warning.ends_with(": warning: the row prototype has no \"_UNIT_\": no row shows its "
                                "unit and no column profile gets its stage units\n"))
      << warning;

  // The first run leaves r.html open, which the second needs in order to finish it.
  const std::vector<std::vector<std::string>> runs = {
      {"report", "--project", kProject, "--template", "t.html", "--items", kPump, "--no-finish",
       "--out", "r.html"},
      {"finish", "--template", "t.html", "--out", "r.html"},
      {"object", "--project", kProject, "--store", "process", "--object", "B-C101", "--template",
       "t.html", "--out", "b.html"},
  };
  for (const auto& args : runs) {
    const CommandRun run = repgen(args);
    EXPECT_EQ(run.exit, 0) << run.err;
    // The search starts just past the expected line, so a second warning of any wording fails, as
    // does a repeat of the same one.
    EXPECT_TRUE(run.err.starts_with(warning) && run.err.find("warning", warning.size()) ==
                                                    std::string::npos)
        << run.err;
    // The first "wrote" or "finished" line must begin exactly where the warning ends, so nothing
    // may stand between them.
    EXPECT_EQ(run.err.find("repgen: wrote", 0) == warning.size() ||
                  run.err.find("repgen: finished", 0) == warning.size(),
              true)
        << run.err;
  }
  // The object run is the one that can be repeated by itself, since it needs no report left open
  // beforehand.
  std::vector<std::string> silent = runs[2];
  silent.push_back("--no-template-warnings");
  EXPECT_EQ(repgen(silent).err, "repgen: wrote b.html (" + size_of("b.html") + ")\n");
}

// A marker slip, as text and as data: the line, the column where the word
// starts, its kind and the marker it most likely meant.
TEST_F(Guidance, CheckTemplateNamesTheMarkerASlipMeant) {
  ChangeDir here(dir.path());
  std::string text = read_file(kTemplate);
  // The whole line is searched for because the marker alone could be found first somewhere else in
  // the template.
  const std::string line = "<li><span class=\"message-name\">_PROP_</span> _VALUE_</li><!-- _NOTE_BODY_ -->";
  const std::size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos);
  text.replace(at + line.find("_PROP_"), 6, "_PRP_");
  write_file("slip.html", text);
  const int number = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
  const std::string what =
      "\"_PRP_\" is not a marker word (did you mean \"_PROP_\"?); it is written as it stands";

  const CommandRun plain = repgen({"check-template", "slip.html"});
  EXPECT_EQ(plain.exit, 1);
  // Only the end of the text output is fixed here; the newline in front makes sure the warning
  // starts a line of its own.
  EXPECT_TRUE(plain.out.ends_with("\nslip.html:" + std::to_string(number) + ": warning: " + what +
                                  "\n1 warning.\n"))
      << plain.out;
  const CommandRun json = repgen({"check-template", "--json", "slip.html"});
  EXPECT_EQ(json.exit, 1);
  EXPECT_EQ(json.err, "");
  // The column counts from 1 within the template's line: "<li>" is 4 characters and the span's
  // opening tag 27, so the word starts at 32. That holds while the line is not indented. The
  // message is the one in the text output with its quotes escaped.
  EXPECT_EQ(json.out, "[\n  {\n    \"line\": " + std::to_string(number) +
                          ",\n    \"column\": 32,\n    \"kind\": \"marker-slip\",\n    \"text\": \"" +
                          "\\\"_PRP_\\\" is not a marker word (did you mean \\\"_PROP_\\\"?); it is "
                          "written as it stands\"\n  }\n]\n");
  // With nothing to report the output is still a valid, empty array, so a reader of the JSON needs
  // no special case.
  const CommandRun clean = repgen({"check-template", "--json", kTemplate});
  EXPECT_EQ(clean.exit, 0);
  EXPECT_EQ(clean.out, "[]\n");
}

// The outline, compared whole: the default template's and a small one's.
// After a change to the default template, write its outline anew (repgen
// check-template --outline templates/report.html, into
// tests/tools/data/report-template-outline.txt) and read the difference: it
// is what the change does to the report's order.
TEST_F(Guidance, CheckTemplateOutlinesTheReportInTheOrderItIsWritten) {
  const std::string data = kSource + "/tests/tools/data/";
  // Both pairs must deduce to the same type for the braced list to compile, so the template path
  // has to be a std::string like the paths beside it.
  for (const auto& [templatePath, outline] :
       {std::pair{kTemplate, data + "report-template-outline.txt"},
        std::pair{data + "small-template.html", data + "small-template-outline.txt"}}) {
    const CommandRun run = repgen({"check-template", "--outline", templatePath});
    EXPECT_EQ(run.exit, 0) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, read_file(outline)) << templatePath;
  }
}

#ifndef _WIN32
// Waits (a while at most) until the run has told count lines on standard
// error.
bool told_lines(const command_test::RunningCommand& run, std::size_t count) {
  // 600 rounds of 100 milliseconds give up after about a minute, so a run that hangs fails the
  // test instead of stopping it for good.
  for (int i = 0; i < 600; ++i) {
    const std::string err = run.err_so_far();
    // Counting newlines means that a line still being written does not count yet. More lines than
    // asked for are accepted, since several may arrive between two looks.
    if (static_cast<std::size_t>(std::count(err.begin(), err.end(), '\n')) >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// A watch writes the report, then again after each change of its template,
// each rewrite the report of a plain run with the template as it then
// stands, but for the template's reload line, which holds the reload
// element. Ctrl-C ends it with 0, and the report is written once more
// without the reload, as a plain run writes it.
TEST_F(Guidance, AWatchWritesTheReportAgainAfterEachChange) {
  ChangeDir here(dir.path());
  const std::string original = read_file(kTemplate);
  const std::string title = "<h1>Cost estimate report</h1>";
  const std::string reloadLine = "_RELOAD_\n";
  ASSERT_NE(original.find(title), std::string::npos);
  ASSERT_NE(original.find(reloadLine), std::string::npos);
  write_file("t.html", original);
  command_test::RunningCommand watch({"report", "--project", kProject, "--template", "t.html",
                                      "--items", kPump, "--out", "w.html", "--watch"});
  // The first edit has to wait for this line. Made earlier, it could go into the first report and
  // never count as a change, and w.html might not be there to be measured below.
  ASSERT_TRUE(told_lines(watch, 1)) << watch.err_so_far();
  // The template goes into a file of its own so that the watched t.html is not touched by the
  // comparison.
  const auto plain_report = [](const std::string& templateText) {
    write_file("plain-template.html", templateText);
    EXPECT_EQ(repgen({"report", "--project", kProject, "--template", "plain-template.html",
                      "--items", kPump, "--quiet", "--no-template-warnings", "--out",
                      "plain.html"})
                  .exit,
              0);
    return read_file("plain.html");
  };
  // This grows into the whole expected standard error, and its number of lines is also how many
  // the watch has told so far.
  std::string told = "repgen: wrote w.html (1 item, " + size_of("w.html") + ")\n";
  std::string text;
  for (const std::string edit : {"<h1>Costs, first edit</h1>", "<h1>Costs, again edited</h1>"}) {
    // Each edit starts from the original, because the title it replaces is gone from the edited
    // text.
    text = original;
    text.replace(text.find(title), title.size(), edit);
    write_file("t.html", text);
    // One line more than told so far: 2 for the first edit, 3 for the second. Waiting for it keeps
    // the test from reading the report of the edit before.
    ASSERT_TRUE(told_lines(watch, std::count(told.begin(), told.end(), '\n') + 1))
        << watch.err_so_far();
    // A plain run leaves the reload out, so the element is put into the template by hand to get
    // the report that the watch should have written.
    std::string reloading = text;
    reloading.replace(reloading.find(reloadLine), reloadLine.size(),
                      "<meta http-equiv=\"refresh\" content=\"1\">\n");
    const std::string written = read_file("w.html");
    EXPECT_EQ(written, plain_report(reloading)) << edit;
    // The edit itself is looked for as well, so that two equally stale reports cannot pass for a
    // match.
    EXPECT_NE(written.find(edit), std::string::npos);
    told += "repgen: wrote w.html (1 item, " + size_of("w.html") + ")\n";
  }
  watch.signal(SIGINT);  // Ctrl-C
  const CommandRun ended = watch.wait();
  EXPECT_EQ(ended.exit, 0);
  // Four lines in all: the first report, the two edits, and the last one written on the way out.
  EXPECT_EQ(ended.err, told + "repgen: wrote w.html (1 item, " + size_of("w.html") + ")\n");
  // The template now goes in with its marker line untouched, so a reload element left in the final
  // report would show as a difference.
  EXPECT_EQ(read_file("w.html"), plain_report(text));
  // Two of these files come from plain_report; beyond the template and the report, the watch
  // itself must leave nothing behind.
  EXPECT_EQ(testing_support::files_in(dir.path()),
            (std::set<std::string>{"t.html", "w.html", "plain.html", "plain-template.html"}));

  const CommandRun refused = repgen({"report", "--project", kProject, "--no-finish", "--watch",
                                     "--out", "w.html"});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_EQ(refused.err, "repgen: --watch writes whole reports: it does not go with --no-finish\n");
}
#endif

// A preview is the example plant's report with the template: the report of
// the example's project written with it, beside the template.
TEST_F(Guidance, PreviewWritesTheExamplePlantWithATemplate) {
  ChangeDir here(dir.path());
  write_file("mine.html", read_file(kTemplate));
  const CommandRun run = repgen({"preview", "mine.html"});
  EXPECT_EQ(run.exit, 0) << run.err;
  // Standard output carries the full path alone on a line, while the message on standard error
  // uses the short name.
  const std::string out = (std::filesystem::current_path() / "mine-preview.html").string();
  EXPECT_EQ(run.out, out + "\n");
  EXPECT_EQ(run.err, "repgen: wrote mine-preview.html (5 items, " + size_of(out) + ")\n");
  // Without --items the report covers the whole project, which matches the 5 items the preview
  // tells of.
  ASSERT_EQ(repgen({"report", "--project", kProject, "--template", "mine.html", "--quiet", "--out",
                    "plain.html"})
                .exit,
            0);
  EXPECT_EQ(read_file(out), read_file("plain.html"));
}

}  // namespace
