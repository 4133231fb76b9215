// Reports built in several runs (--no-finish, --append, finish) and the
// rules around every run that writes a report: each step completes or
// leaves the open report as it was, --out never names an input, one run at
// a time writes a report, and a link is written through. The example plant
// is copied first, so that a fault cannot destroy the project's own files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/native_path.h"
#include "command_runner.h"
#include "files/open_report_record.h"
#include "files/os_files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using command_test::CommandRun;
using testing_support::files_in;
using command_test::repgen;
using command_test::RunningCommand;
using testing_support::ChangeDir;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using command_test::kSource;
using command_test::kTemplate;
using command_test::kColumn;
using command_test::kExchanger;
using command_test::kDrum;
using command_test::kPump;

class OpenReport : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
    fs::copy(kSource + "/examples/plant", plant, fs::copy_options::recursive);
    write_file(plant + "/template.html", read_file(kTemplate));
  }

  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};

  // The report of items written as steps: the first, then one --append per
  // further list, then finish; each step must succeed and, with --quiet,
  // say nothing.
  std::string in_steps(const std::string& out, const std::vector<std::string>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      std::vector<std::string> args = {"report", "--project", project, "--items", steps[i],
                                       "--no-finish", "--quiet", "--out", out};
      if (i > 0) args.push_back("--append");
      const CommandRun run = repgen(args);
      EXPECT_EQ(run.exit, 0) << run.err;
      EXPECT_EQ(run.err, "");
    }
    const CommandRun finish = repgen({"finish", "--quiet", "--out", out});
    EXPECT_EQ(finish.exit, 0) << finish.err;
    EXPECT_EQ(finish.err, "");
    return read_file(out);
  }
  std::string whole(const std::string& items) {
    const std::string out = reference.file("whole.html");
    EXPECT_EQ(repgen({"report", "--project", project, "--items", items, "--out", out}).exit, 0);
    return read_file(out);
  }

  TempDir dir;
  TempDir reference;  // where the reports to compare with go
  const std::string plant = dir.file("plant");
  const std::string project = plant + "/project.json";
};

// Each --out that names a file the run reads, in each mode; the file stays.
TEST_F(OpenReport, AnOutThatNamesAnInputIsRefused) {
  ChangeDir here(plant);
  write_file("items.txt", kColumn + "\n");
  const bool linked = testing_support::make_symlink("template.html", "link.html");
  const std::string costs = plant + "/costs/C-101.htm";
  const struct {
    std::string out;
    std::vector<std::string> more;
    std::string input;  // as the message names it
  } cases[] = {
      {"./project.json", {}, project},
      {plant + "/../plant/BPROJID", {}, plant + "/BPROJID"},
      {"costs/C-101.htm", {}, costs},
      {"items.txt", {"--items-file", "items.txt"}, "items.txt"},
      {"link.html", {"--template", "template.html"}, plant + "/template.html"},
  };
  for (const auto& c : cases) {
    if (c.out == "link.html" && !linked) continue;  // no symbolic links on this system
    const std::string before = read_file(c.out);
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{}, {"--no-finish"}, {"--append", "--no-finish"}, {"--append"}}) {
      std::vector<std::string> args = {"report", "--project", "./project.json", "--out", c.out};
      args.insert(args.end(), c.more.begin(), c.more.end());
      args.insert(args.end(), mode.begin(), mode.end());
      if (c.more.empty()) args.insert(args.end(), {"--items", kColumn});
      // Named as the system names it: with backslashes between folders on Windows.
      const std::string input =
          c.input == project ? "./project.json" : fs::path(c.input).make_preferred().string();
      const CommandRun run = repgen(args);
      EXPECT_EQ(run.exit, 2) << c.out;
      EXPECT_EQ(run.err, "repgen: " + c.out + ": is " + input +
                             ", which the report is made from; choose another --out\n");
      EXPECT_EQ(read_file(c.out), before);
    }
  }
  std::set<std::string> files = {"BPROJID", "costs", "items.txt", "project.json", "template.html"};
  if (linked) files.insert("link.html");
  EXPECT_EQ(files_in(plant), files);
}

// An --out where an input is to be read but is not there yet, by its own
// name or through a link from either side, is refused as well: the report
// put there would be read as that input by the next run. Nothing is made.
TEST_F(OpenReport, AnOutWhereAMissingInputWouldBeIsRefused) {
  ChangeDir here(plant);
  const std::string costs = plant + "/costs/C-101.htm";
  const std::string shown = fs::path(costs).make_preferred().string();
  fs::remove(costs);
  const struct {
    std::string out;
    std::string link;    // made first when given: a link at link_at to link
    std::string link_at;
  } cases[] = {
      {"costs/C-101.htm", "", ""},
      {"r.html", "costs/C-101.htm", "r.html"},  // --out a link to where the input would be
      {"r.html", "../r.html", "costs/C-101.htm"},  // the input a link to where --out writes
  };
  for (const auto& c : cases) {
    if (!c.link.empty() && !testing_support::make_symlink(c.link, c.link_at)) continue;
    std::set<std::string> files = files_in("costs");
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--no-finish"}}) {
      std::vector<std::string> args = {"report", "--project", "./project.json", "--items",
                                       kColumn,  "--out",     c.out};
      args.insert(args.end(), mode.begin(), mode.end());
      const CommandRun run = repgen(args);
      EXPECT_EQ(run.exit, 2) << c.out << " " << c.link_at;
      EXPECT_EQ(run.err, "repgen: " + c.out + ": is " + shown +
                             ", which the report is made from; choose another --out\n");
      EXPECT_EQ(files_in("costs"), files);
      EXPECT_FALSE(fs::exists("r.html"));
    }
    if (!c.link_at.empty()) fs::remove(c.link_at);
  }
  EXPECT_EQ(files_in(plant), (std::set<std::string>{"BPROJID", "costs", "project.json",
                                                    "template.html"}));
}

// Steps in any number give the report that the steps give; finish needs no
// --template (the record names it); nothing but the report is left.
TEST_F(OpenReport, StepsJoinIntoOneDocumentAndLeaveNothingBehind) {
  ChangeDir here(dir.path());
  const std::string joined = in_steps("r.html", {kColumn, kExchanger + "," + kDrum, kPump});
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"plant", "r.html"}));
  // The same steps through a link: the link stays, its target gets the report.
  fs::create_directory("real");
  if (!testing_support::make_symlink("real/target.html", "link.html"))
    GTEST_SKIP() << "no symbolic links on this system: the rest is about them";
  EXPECT_EQ(in_steps("link.html", {kColumn, kExchanger + "," + kDrum, kPump}), joined);
  EXPECT_TRUE(fs::is_symlink("link.html"));
  EXPECT_EQ(files_in("real"), std::set<std::string>{"target.html"});
  // And a whole report through the link.
  EXPECT_EQ(repgen({"report", "--project", project, "--items", kPump, "--out", "link.html"}).exit, 0);
  EXPECT_TRUE(fs::is_symlink("link.html"));
  EXPECT_EQ(read_file("link.html"), whole(kPump));
}

// What a stopped step leaves (files grown beyond the record) is undone by
// the next run, which says so.
TEST_F(OpenReport, AStepThatWasStoppedIsUndoneByTheNextRun) {
  ChangeDir here(dir.path());
  const std::string expected = in_steps("want.html", {kColumn, kPump});
  ASSERT_EQ(repgen({"report", "--project", project, "--items", kColumn, "--no-finish", "--out",
                    "r.html"}).exit, 0);
  // Half an --append: a link line in the main file, part of a section.
  write_file("r.html", read_file("r.html") + "<li><a href=\"#half");
  write_file("r.htm!", read_file("r.htm!") + "<h2 class=\"item\" id=\"half");
  const CommandRun append = repgen({"report", "--project", project, "--items", kPump, "--append",
                                    "--no-finish", "--out", "r.html"});
  EXPECT_EQ(append.exit, 0);
  EXPECT_EQ(append.err, "repgen: r.html: a step that was stopped has been undone; the open "
                        "report holds its 1 item again\n"
                        "repgen: added 1 item to r.html (2 items, left open)\n");
  EXPECT_EQ(repgen({"finish", "--out", "r.html"}).exit, 0);
  EXPECT_EQ(read_file("r.html"), expected);
}

// Open reports whose files do not match their record are never joined.
TEST_F(OpenReport, FinishRefusesFilesThatDoNotMatchTheRecord) {
  ChangeDir here(dir.path());
  const std::string mainPath = dir.file("r.html"), companionPath = dir.file("r.htm!");
  // Each damage, and what the message says of it.
  const std::vector<std::function<std::string()>> damages = {
      [&] {
        fs::remove(mainPath);
        return "its main file " + mainPath + " is missing";
      },
      [&] {
        // The companion file of another report, put in its place.
        write_file(dir.file("other.htm!"), read_file(companionPath) + "<h2>another report</h2>");
        fs::rename(dir.file("other.htm!"), companionPath);
        return "its companion file " + companionPath +
               " is not the one recorded: another file has taken its place";
      },
      [&] {
        const std::string recorded = std::to_string(fs::file_size(companionPath));
        fs::resize_file(companionPath, 10);
        return "its companion file " + companionPath + " holds 10 bytes, not the " + recorded +
               " recorded";
      },
  };
  for (const auto& damage : damages) {
    ASSERT_EQ(repgen({"report", "--project", project, "--items", kColumn, "--no-finish", "--out",
                      "r.html"}).exit, 0);
    const std::string problem = damage();
    const std::string companionBefore = read_file(companionPath);
    const CommandRun run = repgen({"finish", "--out", "r.html"});
    EXPECT_EQ(run.exit, 2);
    EXPECT_EQ(run.err, "repgen: r.html: the open report does not match its record " + mainPath +
                           ".repgen-open (" + problem + "); write the report again\n");
    EXPECT_EQ(read_file(companionPath), companionBefore);
    // --append refuses it alike; a whole report starts over.
    EXPECT_EQ(repgen({"report", "--project", project, "--items", kPump, "--append", "--out",
                      "r.html"}).exit, 2);
    EXPECT_EQ(repgen({"report", "--project", project, "--items", kPump, "--out", "r.html"}).exit, 0);
    EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"plant", "r.html"}));
  }
}

// A whole report over an open one ends it; --append and finish then find no
// open report, and --append onto a finished report changes nothing.
TEST_F(OpenReport, AWholeReportOverAnOpenOneEndsIt) {
  ChangeDir here(dir.path());
  ASSERT_EQ(repgen({"report", "--project", project, "--items", kColumn, "--no-finish", "--out",
                    "s.html"}).exit, 0);
  ASSERT_EQ(repgen({"report", "--project", project, "--items", kDrum, "--out", "s.html"}).exit, 0);
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"plant", "s.html"}));
  const std::string report = read_file("s.html");
  EXPECT_EQ(report, whole(kDrum));
  const std::string notOpen = "repgen: s.html: is not an open report (there is no " +
                              dir.file("s.html.repgen-open") + "); ";
  const CommandRun finish = repgen({"finish", "--out", "s.html"});
  EXPECT_EQ(finish.exit, 2);
  EXPECT_EQ(finish.err, notOpen + "finish works only on a report left open by --no-finish\n");
  const CommandRun append =
      repgen({"report", "--project", project, "--items", kPump, "--append", "--out", "s.html"});
  EXPECT_EQ(append.exit, 2);
  EXPECT_EQ(append.err, notOpen + "--append works only on a report left open by --no-finish\n");
  EXPECT_EQ(read_file("s.html"), report);
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"plant", "s.html"}));
}

// Two names that differ only in their last character have one companion
// file: the second open report is refused, naming the first.
TEST_F(OpenReport, TwoOpenReportsNeverShareACompanionFile) {
  ChangeDir here(dir.path());
  ASSERT_EQ(repgen({"report", "--project", project, "--items", kColumn, "--no-finish", "--out",
                    "a.html"}).exit, 0);
  const std::string companion = read_file("a.htm!");
  const CommandRun second = repgen({"report", "--project", project, "--items", kPump,
                                    "--no-finish", "--out", "a.htmx"});
  EXPECT_EQ(second.exit, 2);
  EXPECT_EQ(second.err, "repgen: a.htmx: its companion file " + dir.file("a.htm!") +
                            " is that of the open report " + dir.file("a.html") +
                            "; finish that one first or choose another --out\n");
  EXPECT_EQ(read_file("a.htm!"), companion);
  EXPECT_EQ(repgen({"finish", "--out", "a.html"}).exit, 0);
  EXPECT_EQ(read_file("a.html"), in_steps(reference.file("a.html"), {kColumn}));
  // A whole report there does not use the companion file: it is written.
  EXPECT_EQ(repgen({"report", "--project", project, "--items", kPump, "--out", "a.htmx"}).exit, 0);
}

// A folder that cannot take the report gives one exit code and one message,
// whatever the mode. As root the run is made as another user, since root
// may write anywhere.
TEST_F(OpenReport, AFolderWithoutWritePermissionIsExitTwoInEveryMode) {
  if (!testing_support::kFileModes) GTEST_SKIP() << "folder permissions here are not mode bits";
  const int user = testing_support::running_as_root() ? 65534 : -1;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string locked = dir.file("locked");
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const std::string out = locked + "/r.html";
  const std::string exampleProject = kSource + "/examples/plant/project.json";
  const std::vector<std::vector<std::string>> runs = {
      {"report", "--project", exampleProject, "--out", out},
      {"report", "--project", exampleProject, "--no-finish", "--out", out},
      {"report", "--project", exampleProject, "--append", "--no-finish", "--out", out},
      {"report", "--project", exampleProject, "--append", "--out", out},
      {"finish", "--out", out},
      {"object", "--project", exampleProject, "--store", "process", "--object", "B-C101", "--out", out},
  };
  for (const auto& args : runs) {
    const CommandRun run = repgen(args, -1, user);
    EXPECT_EQ(run.exit, 2) << args[0] << " " << args[3];
    EXPECT_EQ(run.err, "repgen: " + out + ": cannot be written: Permission denied\n");
  }
  EXPECT_TRUE(fs::is_empty(locked));
}

// The files that killed runs left beside the report go with the next run.
TEST_F(OpenReport, TheNextRunRemovesWhatKilledRunsLeft) {
  ChangeDir here(dir.path());
  for (const char* name : {"r.html.Ab12Cd.tmp", "r.html.Ab12Cd.tm!", "r.html.x9Y8z7.tmp.joining",
                           "r.html.x9Y8z7.tm!.joined", "r.html.repgen-open.new",
                           "r.html.repgen-lock", "r.htm!.repgen-lock"})
    write_file(name, "left by a killed run");
  write_file("r.html.notmine.tmp", "someone else's");
  EXPECT_EQ(repgen({"report", "--project", project, "--items", kPump, "--out", "r.html"}).exit, 0);
  const std::set<std::string> kept = {"plant", "r.html", "r.html.notmine.tmp"};
  EXPECT_EQ(files_in(dir.path()), kept);
  // Both locks again, as a finish killed as it ended leaves them: a finish
  // that finds no open report still takes them away.
  write_file("r.html.repgen-lock", "");
  write_file("r.htm!.repgen-lock", "");
  EXPECT_EQ(repgen({"finish", "--quiet", "--out", "r.html"}).exit, 2);
  EXPECT_EQ(files_in(dir.path()), kept);
}

// One run at a time: a second run fails at once, or waits with --wait.
TEST_F(OpenReport, ASecondRunFailsAtOnceOrWaits) {
  ChangeDir here(dir.path());
  const std::vector<std::vector<std::string>> runs = {
      {"report", "--project", project, "--items", kPump, "--out", "r.html"},
      {"report", "--project", project, "--items", kPump, "--no-finish", "--out", "r.html"},
      {"finish", "--out", "r.html"},
      {"object", "--project", project, "--store", "process", "--object", "B-C101", "--out", "r.html"},
  };
  {
    repgen::files::os::FileLock other(dir.file("r.html.repgen-lock"), false);
    ASSERT_EQ(other.outcome(), repgen::files::os::FileLock::Outcome::kLocked);
    for (const auto& args : runs) {
      const CommandRun run = repgen(args);
      EXPECT_EQ(run.exit, 2) << args[0];
      EXPECT_EQ(run.err, "repgen: r.html is being written by another run; wait for it to end (or "
                         "give --wait)\n");
    }
    EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"plant", "r.html.repgen-lock"}));
  }
  std::vector<std::string> waiting = runs[0];
  waiting.push_back("--wait");
  std::optional<RunningCommand> run;
  {
    repgen::files::os::FileLock other(dir.file("r.html.repgen-lock"), false);
    run.emplace(waiting);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists("r.html")) << "written while another run held the lock";
  }
  const CommandRun done = run->wait();
  EXPECT_EQ(done.exit, 0) << done.err;
  EXPECT_EQ(read_file("r.html"), whole(kPump));
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"plant", "r.html"}));
}

// A folder whose name has letters outside ASCII: the command takes its
// arguments and the open report's record as the host's 8-bit texts (on
// Windows in the ANSI code page), the project's "report" object as the
// UTF-8 of the project file (its costs folder named so here), and names the
// files by the host's texts in its messages. The files are where the names
// say, and the report is the one written at an ASCII path.
TEST_F(OpenReport, AFolderNamedOutsideAsciiHoldsTheReportAndItsSteps) {
  const fs::path folder = dir.path() / fs::path(u8"Kostensch\u00e4tzung C\u00f4te");
  if (testing_support::host_path(folder).empty())
    GTEST_SKIP() << "the ANSI code page has no such letters";
  fs::copy(plant, folder, fs::copy_options::recursive);
  const std::string costs = "Kostenbl\xC3\xA4tter";  // UTF-8, as the project file is
  fs::rename(folder / "costs", folder / fs::path(u8"Kostenbl\u00e4tter"));
  std::string projectText = read_file(folder / "project.json");
  const std::string costsSetting = "\"costs_dir\": \"costs\"";
  ASSERT_NE(projectText.find(costsSetting), std::string::npos);
  projectText.replace(projectText.find(costsSetting), costsSetting.size(),
                      "\"costs_dir\": \"" + costs + "\"");
  write_file(folder / "project.json", projectText);
  // The arguments as a user types them.
  const auto arg = [&folder](const char* name) {
    return testing_support::host_path(folder / name);
  };
  const std::string inFolder = arg("project.json");
  const std::string templatePath = arg("template.html");
  const std::string out = arg("report.html");
  const std::vector<std::string> report = {"report", "--project", inFolder, "--template",
                                           templatePath};
  const auto run_quietly = [](std::vector<std::string> args) {
    args.push_back("--quiet");
    const CommandRun run = repgen(args);
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.err, "");
  };

  std::vector<std::string> first = report;
  first.insert(first.end(), {"--items", kColumn, "--no-finish", "--out", out});
  std::set<std::string> files = files_in(folder);
  run_quietly(first);
  files.insert({"report.html", "report.htm!", "report.html.repgen-open"});
  EXPECT_EQ(files_in(folder), files);
  // The record names the files by the host's texts, which find them.
  const std::optional<repgen::files::OpenReportRecord> record =
      repgen::files::read_record(arg("report.html.repgen-open"));
  ASSERT_TRUE(record);
  EXPECT_TRUE(fs::equivalent(host::native_path(record->main), folder / "report.html"));
  EXPECT_TRUE(fs::equivalent(host::native_path(record->companion), folder / "report.htm!"));
  EXPECT_TRUE(fs::equivalent(host::native_path(record->template_path), folder / "template.html"));
  EXPECT_TRUE(fs::equivalent(host::native_path(record->project), folder / "project.json"));

  std::vector<std::string> append = report;
  append.insert(append.end(), {"--items", kExchanger, "--append", "--no-finish", "--out", out});
  run_quietly(append);
  append = report;
  append.insert(append.end(), {"--items", kPump, "--append", "--no-finish", "--out", out});
  run_quietly(append);
  run_quietly({"finish", "--out", out});
  files.erase("report.htm!");
  files.erase("report.html.repgen-open");
  EXPECT_EQ(files_in(folder), files);

  EXPECT_EQ(read_file(folder / "report.html"),
            in_steps(reference.file("steps.html"), {kColumn, kExchanger, kPump}));

  // A message names the file as it was given.
  const CommandRun notOpen = repgen({"finish", "--out", arg("other.html")});
  EXPECT_EQ(notOpen.exit, 2);
  EXPECT_EQ(notOpen.err, "repgen: " + arg("other.html") +
                             ": there is no such report; finish works only on a report left "
                             "open by --no-finish\n");
}

// On POSIX a name is any bytes, and the record keeps one that is not UTF-8
// as it is: the report is built in steps there as anywhere.
TEST_F(OpenReport, AFolderNamedInBytesThatAreNotUtf8HoldsTheReportAndItsSteps) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names files in UTF-16";
#else
  const std::string folder = dir.file("Kostensch\xE4tzung");
  fs::create_directory(folder);
  const std::string out = folder + "/report.html";
  EXPECT_EQ(in_steps(out, {kColumn, kPump}),
            in_steps(reference.file("steps.html"), {kColumn, kPump}));
  EXPECT_EQ(files_in(folder), std::set<std::string>{"report.html"});
#endif
}

// What each file in folder holds (links as "-> target"), its folders left out.
std::map<std::string, std::string> contents_of(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink())
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[name] = read_file(entry.path().string());
  }
  return files;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// A record that is not the report's own (planted by someone who may write
// in the folder, or left by another version of the command) is refused by
// every step before it does anything, and every file stays as it was.
TEST_F(OpenReport, ARecordThatDoesNotDescribeTheReportIsRefusedAndNothingIsTouched) {
  ChangeDir here(dir.path());
  using repgen::files::os::file_identity;
  write_file("thesis.txt", "my thesis\n");
  write_file("notes.txt", "my notes\n");
  // As JSON texts: a Windows path's backslashes escaped.
  const auto json_text = [](std::string path) {
    for (std::size_t at = 0; (at = path.find('\\', at)) != std::string::npos; at += 2)
      path.insert(at, 1, '\\');
    return path;
  };
  const std::string thesis = json_text(dir.file("thesis.txt")), notes = json_text(dir.file("notes.txt"));
  ASSERT_EQ(repgen({"report", "--project", project, "--items", kColumn, "--no-finish", "--out",
                    "r.html"}).exit, 0);
  const std::string real = read_file("r.html.repgen-open");
  const std::string mainId = file_identity("r.html"), thesisId = file_identity(dir.file("thesis.txt"));
  const std::string others = "{\"version\": 1, \"main\": \"" + thesis + "\", \"companion\": \"" +
                             notes + "\", \"main_size\": 0, \"companion_size\": 0, \"main_file\": \"" +
                             thesisId + "\", \"companion_file\": \"" + file_identity(dir.file("notes.txt")) +
                             "\", \"folder\": \"" + file_identity(dir.path().string()) +
                             "\", \"template\": \"t\", \"project\": \"p\", \"items\": []}";
  const std::string records[] = {
      others,
      // The layout before the version: absolute paths, no identities.
      "{\"main\": \"" + thesis + "\", \"companion\": \"" + notes +
          "\", \"main_size\": 0, \"companion_size\": 0, \"template\": \"t\", \"project\": \"p\", "
          "\"items\": []}",
      replaced(real, "\"version\": 1", "\"version\": 2"),
      replaced(real, "\"main_file\": \"" + mainId + "\"", "\"main_file\": \"\""),
      replaced(real, "\"items\"",
               "\"moves\": [[\"" + thesis + "\", \"" + notes + "\", \"" + thesisId +
                   "\"]], \"closing\": true, \"items\""),
      replaced(real, "\"items\"",
               "\"moves\": [[\"../thesis.txt\", \"r.html\", \"" + thesisId + "\"]], \"items\""),
      // A staged name, but not the file the step wrote.
      replaced(real, "\"items\"",
               "\"moves\": [[\"r.html.Ab12Cd.tmp\", \"r.html\", \"" + mainId +
                   "\"]], \"closing\": true, \"items\""),
  };
  const std::vector<std::vector<std::string>> steps = {
      {"report", "--project", project, "--items", kPump, "--out", "r.html"},
      {"report", "--project", project, "--items", kPump, "--no-finish", "--out", "r.html"},
      {"report", "--project", project, "--items", kPump, "--append", "--no-finish", "--out", "r.html"},
      {"finish", "--out", "r.html"},
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    write_file("r.html.repgen-open", record);
    write_file("r.html.Ab12Cd.tmp", "someone else's report\n");
    const auto before = contents_of(dir.path());
    for (const auto& args : steps) {
      const CommandRun run = repgen(args);
      EXPECT_EQ(run.exit, 2) << args[0];
      EXPECT_EQ(run.err,
                "repgen: r.html.repgen-open does not describe this report; it was left as it is\n");
      EXPECT_TRUE(contents_of(dir.path()) == before) << "a file changed";
    }
  }
  // The report's own record still works.
  write_file("r.html.repgen-open", real);
  fs::remove("r.html.Ab12Cd.tmp");
  EXPECT_EQ(repgen({"finish", "--out", "r.html"}).exit, 0);
  EXPECT_EQ(read_file("r.html"), in_steps(reference.file("r.html"), {kColumn}));
}

// A folder copied with its open report: the copy's record names the files
// it was written for, in the first folder. Every step at the copy is
// refused, saying so, and neither folder changes; the first report goes on.
// A folder renamed keeps its open report.
TEST_F(OpenReport, AFolderCopiedWithItsOpenReportIsRefusedAsOpenedElsewhere) {
  ChangeDir here(dir.path());
  fs::create_directory("a");
  ASSERT_EQ(repgen({"report", "--project", project, "--items", kColumn, "--no-finish", "--out",
                    "a/r.html"}).exit, 0);
  fs::copy("a", "b", fs::copy_options::recursive);
  const auto a = contents_of("a"), b = contents_of("b");
  const std::string elsewhere =
      "repgen: b/r.html.repgen-open was written for the report in another folder (the folder was "
      "copied with its open report); it was left as it is; finish the report there, or remove the "
      "record to start it over\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", "--project", project, "--items", kPump, "--append",
                                 "--no-finish", "--out", "b/r.html"},
        {"report", "--project", project, "--items", kPump, "--out", "b/r.html"},
        {"finish", "--out", "b/r.html"}}) {
    const CommandRun run = repgen(args);
    EXPECT_EQ(run.exit, 2) << args[0];
    EXPECT_EQ(run.err, elsewhere);
    EXPECT_TRUE(contents_of("a") == a && contents_of("b") == b) << "a file changed";
  }
  ASSERT_EQ(repgen({"report", "--project", project, "--items", kPump, "--append", "--no-finish",
                    "--out", "a/r.html"}).exit, 0);
  fs::rename("a", "c");
  const CommandRun finish = repgen({"finish", "--out", "c/r.html"});
  EXPECT_EQ(finish.exit, 0) << finish.err;
  EXPECT_EQ(read_file("c/r.html"), in_steps(reference.file("r.html"), {kColumn, kPump}));
}

// While a run writes a companion file (here: holds its lock), an open
// report that would have the same companion file is refused.
TEST_F(OpenReport, ACompanionFileThatAnotherRunWritesIsRefused) {
  ChangeDir here(dir.path());
  repgen::files::os::FileLock other(dir.file("a.htm!.repgen-lock"), false);
  ASSERT_EQ(other.outcome(), repgen::files::os::FileLock::Outcome::kLocked);
  const CommandRun run = repgen({"report", "--project", project, "--items", kPump, "--no-finish",
                                 "--out", "a.htmx"});
  EXPECT_EQ(run.exit, 2);
  EXPECT_EQ(run.err, "repgen: a.htm! is being written by another run; wait for it to end (or give "
                     "--wait)\n");
  EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"a.htm!.repgen-lock", "plant"}));
}

// A further output that is a link is checked by the file it points to,
// there or not yet; a loop of links is refused as the system says it.
TEST_F(OpenReport, FurtherOutputsAreCheckedWhereTheirLinksPoint) {
  ChangeDir here(dir.path());
  if (!testing_support::make_symlink("r.htm!", "est.xlsx")) GTEST_SKIP() << "no symbolic links";
  fs::remove("est.xlsx");
  const auto report = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {"report", "--project", project, "--items", kPump, "--out",
                                     "r.html"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const std::string workbook = ", which the workbook is made from or written beside; choose "
                               "another file for the workbook\n";
  const struct {
    std::string link, target;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"est.xlsx", "r.htm!", report({"--no-finish", "--xlsx", "est.xlsx"}),
       "repgen: est.xlsx: is " + dir.file("r.htm!") + workbook},
      {"est.xlsx", "r.html.repgen-lock", report({"--xlsx", "est.xlsx"}),
       "repgen: est.xlsx: is " + dir.file("r.html.repgen-lock") + workbook},
      {"doc.pdf", "r.html.repgen-open", report({"--pdf", "doc.pdf"}),
       "repgen: doc.pdf: is " + dir.file("r.html.repgen-open") +
           ", which the report is made from; choose another --pdf\n"},
      {"loop", "loop2", report({"--xlsx", "loop"}),
       "repgen: loop: cannot be written: too many levels of symbolic links\n"},
      {"loop", "loop2", report({"--pdf", "loop"}),
       "repgen: loop: cannot be written: too many levels of symbolic links\n"},
      {"loop", "loop2", {"report", "--project", project, "--items", kPump, "--out", "loop"},
       "repgen: loop: cannot be written: too many levels of symbolic links\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    ASSERT_TRUE(testing_support::make_symlink(c.target, c.link));
    if (c.link == "loop") {
      ASSERT_TRUE(testing_support::make_symlink("loop", "loop2"));
    }
    const auto before = contents_of(dir.path());
    const CommandRun run = repgen(c.args);
    EXPECT_EQ(run.exit, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(contents_of(dir.path()) == before) << "a file changed";
    fs::remove(c.link);
    if (c.link == "loop") fs::remove("loop2");
  }
}

}  // namespace
