// Every step of a report completes or leaves the report as it was, tried by
// doing it: each multi-step command on a plant of 3000 items is killed
// (SIGKILL) at many moments, two runs write one report at once, and every
// step meets a full disk. The finished document must always be the one that
// the same steps give when nothing goes wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "command_runner.h"
#include "files/open_report_record.h"
#include "plant_generator.h"
#include "support/test_platform.h"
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

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The items of a record at path; none when there is no record.
std::optional<std::size_t> recorded_items(const std::string& path) {
  const auto record = repgen::files::read_record(path);
  if (!record) return std::nullopt;
  return record->items.size();
}

// What a run may say when it found what a killed run left.
bool is_recovery_message(const std::string& err, const std::string& out) {
  if (err.empty()) return true;
  const std::string start = "repgen: " + out + ": ";
  return err == start + "a finish that was stopped has been completed\n" ||
         err == start + "a report that was stopped while it was put in place is now in place\n" ||
         (err.starts_with(start + "a step that was stopped has been undone; the open report holds its ") &&
          err.ends_with(" items again\n") && count_of(err, "\n") == 1);
}

struct Step;

// A plant of 3000 items, made once for the tests of one process, its items
// in two halves.
class BigPlant : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new TempDir;
    repgen::bench::PlantOptions options;
    options.items = 3000;
    options.outDir = folder->path().string();
    options.templateSource = kTemplate;
    repgen::bench::make_plant(options);
    std::ifstream in(folder->file("items.txt"));
    std::vector<std::string> items;
    for (std::string line; std::getline(in, line);) items.push_back(line);
    ASSERT_EQ(items.size(), 3000u);
    std::string first, second;
    for (std::size_t i = 0; i < items.size(); ++i) (i < 1500 ? first : second) += items[i] + "\n";
    write_file(folder->file("first.txt"), first);
    write_file(folder->file("second.txt"), second);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override { testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000"); }

  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};

  // The steps of an open report on the plant: its first half, then its
  // second, then finish; each with the test of whether it has had its effect.
  static std::vector<Step> open_report_steps();

  static std::vector<std::string> report(const std::string& items, std::vector<std::string> more) {
    std::vector<std::string> args = {"report", "--project", folder->file("project.json"),
                                     "--items-file", folder->file(items), "--links", "--quiet",
                                     "--out", "r.html"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  static TempDir* folder;
};

TempDir* BigPlant::folder = nullptr;

struct Step {
  std::vector<std::string> args;
  // Whether the step has had its effect, judged from the files.
  std::function<bool()> done;
};

std::vector<Step> BigPlant::open_report_steps() {
  return {
      {report("first.txt", {"--no-finish"}),
       [] { return recorded_items("r.html.repgen-open") == std::optional<std::size_t>(1500); }},
      {report("second.txt", {"--append", "--no-finish"}),
       [] { return recorded_items("r.html.repgen-open") == std::optional<std::size_t>(3000); }},
      {{"finish", "--quiet", "--out", "r.html"},
       [] { return !fs::exists("r.html.repgen-open") && fs::exists("r.html"); }},
  };
}

// Runs the steps in folder with nothing to stop them; how long each took
// (none after a step that failed).
std::vector<double> run_uninterrupted(const std::vector<Step>& steps, const fs::path& folder) {
  ChangeDir here(folder);
  std::vector<double> seconds;
  for (const Step& step : steps) {
    const auto start = std::chrono::steady_clock::now();
    const CommandRun run = repgen(step.args);
    EXPECT_EQ(run.exit, 0) << run.err;
    if (run.exit != 0) break;
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return seconds;
}

// Each step is started again and again and killed at moments spread over
// the time it takes, until one run ends by itself (or has done its work when
// the kill came); the run after each kill must put right what the kill left. Then the document is
// the one the same steps write without a kill, with one item section per
// contents entry, and nothing else is left in the folder.
TEST_F(BigPlant, KilledStepsAreUndoneOrCompletedByTheNextRun) {
  const std::vector<Step> steps = open_report_steps();
  TempDir uninterrupted;
  const std::vector<double> seconds = run_uninterrupted(steps, uninterrupted.path());
  ASSERT_EQ(seconds.size(), steps.size());
  const std::string expected = read_file(uninterrupted.file("r.html"));
  ASSERT_EQ(count_of(expected, "<li><a href=\"#"), 3000u);
  ASSERT_EQ(count_of(expected, "<h2 class=\"item\" id=\""), 3000u);

  const unsigned seed = std::getenv("REPGEN_KILL_SEED") ? std::atoi(std::getenv("REPGEN_KILL_SEED")) : 16;
  std::mt19937 random(seed);
  TempDir dir;
  ChangeDir here(dir.path());
  int kills = 0;
  // Moments through the whole of each step, as parts of the time it takes,
  // each moved a little by the seeded random numbers.
#ifdef REPGEN_SANITIZED_BUILD
  // Each run takes ten times as long under the sanitizers: fewer moments.
  const double moments[] = {0.02, 0.3, 0.6, 0.95};
#else
  const double moments[] = {0.01, 0.05, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 0.97};
#endif
  std::uniform_real_distribution<double> jitter(0.9, 1.1);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    bool ended = false;
    for (std::size_t m = 0; m < std::size(moments) && !ended; ++m) {
      const double wait = seconds[s] * moments[m] * jitter(random);
      RunningCommand run(steps[s].args);
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      run.kill();
      const CommandRun result = run.wait();
      SCOPED_TRACE("step " + std::to_string(s) + " killed after " + std::to_string(wait) +
                   " s (seed " + std::to_string(seed) + ")");
      ASSERT_TRUE(result.exit == 0 || result.exit == testing_support::kKilledExit) << result.err;
      EXPECT_TRUE(is_recovery_message(result.err, "r.html")) << result.err;
      kills += result.exit != 0;
      ended = steps[s].done();
    }
    if (!ended) {
      const CommandRun result = repgen(steps[s].args);
      ASSERT_EQ(result.exit, 0) << result.err;
      EXPECT_TRUE(is_recovery_message(result.err, "r.html")) << result.err;
    }
  }
  EXPECT_GE(kills, static_cast<int>(steps.size()));
  const std::string joined = read_file("r.html");
  EXPECT_EQ(count_of(joined, "<li><a href=\"#"), 3000u);
  EXPECT_EQ(count_of(joined, "<h2 class=\"item\" id=\""), 3000u);
  EXPECT_TRUE(joined == expected) << "the document differs from the one written without kills";
  // A run killed at its very end leaves its lock file; the next run at the
  // report takes it and removes it. Another finish changes nothing.
  EXPECT_EQ(repgen({"finish", "--out", "r.html"}).exit, 2);
  EXPECT_TRUE(read_file("r.html") == expected);
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"r.html"});
}

// Two runs at once on one report: the second fails at once, or with --wait
// runs after the first; the report is right either way.
TEST_F(BigPlant, TwoRunsAtOnceNeverMixTheirFiles) {
  TempDir reference;
  {
    ChangeDir here(reference.path());
    ASSERT_EQ(repgen(report("first.txt", {"--no-finish"})).exit, 0);
    ASSERT_EQ(repgen({"finish", "--out", "r.html"}).exit, 0);
  }
  const std::string expected = read_file(reference.file("r.html"));
  const std::string busy = "repgen: r.html is being written by another run; wait for it to end "
                           "(or give --wait)\n";
  const std::string finished = "repgen: r.html: is not an open report (there is no ";
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "--wait" : "no --wait");
    TempDir dir;
    ChangeDir here(dir.path());
    const std::vector<std::string> more =
        wait ? std::vector<std::string>{"--no-finish", "--wait"} : std::vector<std::string>{"--no-finish"};
    std::vector<std::string> finish = {"finish", "--out", "r.html"};
    if (wait) finish.push_back("--wait");
    for (const auto& args : {report("first.txt", more), finish}) {
      RunningCommand first(args);
      RunningCommand second(args);
      const CommandRun a = first.wait(), b = second.wait();
      const CommandRun& failed = a.exit == 0 ? b : a;
      EXPECT_TRUE(a.exit == 0 || b.exit == 0) << a.err << b.err;
      if (wait && args[0] == "report") {
        EXPECT_EQ(failed.exit, 0) << failed.err;  // both ran, one after the other
      } else {
        EXPECT_EQ(failed.exit, 2);
        if (!wait) {
          EXPECT_EQ(failed.err, busy);
        } else {
          EXPECT_TRUE(failed.err.starts_with(finished)) << failed.err;
        }
      }
    }
    EXPECT_TRUE(read_file("r.html") == expected);
    EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"r.html"});
  }
}

// Two open reports whose names differ only in their last character, so
// that they would share a companion file, started at the same moment: one
// is written, the other refused before it writes anything, every time.
TEST_F(BigPlant, TwoOpenReportsStartedAtOnceNeverShareACompanionFile) {
  std::map<std::string, std::string> expected;
  {
    TempDir reference;
    ChangeDir here(reference.path());
    for (const char* out : {"r.html", "r.htmx"}) {
      std::vector<std::string> args = report("first.txt", {"--no-finish"});
      *std::find(args.begin(), args.end(), "r.html") = out;
      ASSERT_EQ(repgen(args).exit, 0);
      ASSERT_EQ(repgen({"finish", "--out", out}).exit, 0);
      expected[out] = read_file(out);
    }
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    TempDir dir;
    ChangeDir here(dir.path());
    std::vector<std::string> second = report("first.txt", {"--no-finish"});
    *std::find(second.begin(), second.end(), "r.html") = "r.htmx";
    RunningCommand a(report("first.txt", {"--no-finish"}));
    RunningCommand b(second);
    const CommandRun ra = a.wait(), rb = b.wait();
    ASSERT_TRUE((ra.exit == 0) != (rb.exit == 0)) << ra.err << rb.err;
    const std::string winner = ra.exit == 0 ? "r.html" : "r.htmx";
    const CommandRun& refused = ra.exit == 0 ? rb : ra;
    const std::string loser = ra.exit == 0 ? "r.htmx" : "r.html";
    EXPECT_EQ(refused.exit, 2);
    EXPECT_TRUE(refused.err == "repgen: r.htm! is being written by another run; wait for it to "
                               "end (or give --wait)\n" ||
                refused.err == "repgen: " + loser + ": its companion file " + dir.file("r.htm!") +
                                   " is that of the open report " + dir.file(winner) +
                                   "; finish that one first or choose another --out\n")
        << refused.err;
    ASSERT_EQ(repgen({"finish", "--out", winner}).exit, 0);
    EXPECT_TRUE(read_file(winner) == expected[winner]);
    EXPECT_EQ(files_in(dir.path()), std::set<std::string>{winner});
  }
}

#ifndef _WIN32
// Stopped by SIGINT, SIGTERM or SIGHUP at moments through each step, a run
// puts right what it had begun before it ends with 128 + the signal: no
// temporary file stays, an open report is as its record says, and the
// steps then give the document of a run that nothing stopped.
TEST_F(BigPlant, ARunStoppedByASignalUndoesItsStepBeforeItEnds) {
  // A whole report first, then an open one over it; a whole report and a
  // first step may be run again.
  std::vector<Step> steps = open_report_steps();
  steps[0].done = [] { return false; };
  steps.insert(steps.begin(), Step{report("second.txt", {}), [] { return false; }});
  TempDir uninterrupted;
  const std::vector<double> seconds = run_uninterrupted(steps, uninterrupted.path());
  ASSERT_EQ(seconds.size(), steps.size());
  const std::string expected = read_file(uninterrupted.file("r.html"));
  const struct {
    int number;
    const char* name;
  } signals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  TempDir dir;
  ChangeDir here(dir.path());
  int stopped = 0;
#ifdef REPGEN_SANITIZED_BUILD
  const double moments[] = {0.5};  // each run takes ten times as long
#else
  const double moments[] = {0.3, 0.8};
#endif
  for (std::size_t s = 0; s < steps.size(); ++s) {
    bool done = false;
    for (const double moment : moments) {
      for (const auto& sig : signals) {
        if (done) break;
        RunningCommand run(steps[s].args);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds[s] * moment));
        run.signal(sig.number);
        const CommandRun result = run.wait();
        SCOPED_TRACE("step " + std::to_string(s) + " stopped by " + sig.name);
        done = result.exit == 0 || steps[s].done();
        if (result.exit == 0) continue;  // done before the signal came
        ++stopped;
        EXPECT_EQ(result.exit, 128 + sig.number) << result.err;
        // A signal that comes before the run has set its handlers ends it
        // as the system ends a program, before it has begun anything: it
        // says nothing, and the files below are as they were.
        const std::string first = std::string("repgen: stopped by ") + sig.name + "\n";
        EXPECT_TRUE(result.err.empty() ||
                    (result.err.starts_with(first) &&
                     is_recovery_message(result.err.substr(first.size()), "r.html")))
            << result.err;
        std::set<std::string> files = files_in(dir.path());
        files.erase("r.html");
        if (const auto record = repgen::files::read_record("r.html.repgen-open")) {
          EXPECT_EQ(fs::file_size("r.html"), record->main_size);
          EXPECT_EQ(fs::file_size("r.htm!"), record->companion_size);
          files.erase("r.htm!");
          files.erase("r.html.repgen-open");
        }
        EXPECT_TRUE(files.empty()) << *files.begin();
      }
    }
    if (!done) {
      const CommandRun result = repgen(steps[s].args);
      ASSERT_EQ(result.exit, 0) << result.err;
    }
  }
  EXPECT_GE(stopped, static_cast<int>(steps.size()));
  EXPECT_TRUE(read_file("r.html") == expected) << "the document differs from the one written without a signal";
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"r.html"});
}
#endif

// A folder where the next run finds little room: a small disk of its own (a
// tmpfs, when the tests may mount one; on Windows the one the test script
// gives) or, elsewhere, a file size limit on the run.
class SmallDisk {
public:
  explicit SmallDisk(bool tmpfs) : path_(dir_.path()) {
    if (!tmpfs) return;
    const auto disk = testing_support::mount_small_disk(dir_.path(), 16 << 20);
    mounted_ = disk.has_value();
    if (mounted_) path_ = *disk;
  }
  ~SmallDisk() {
    if (mounted_) testing_support::unmount_small_disk(dir_.path());
  }
  bool mounted() const { return mounted_; }
  const fs::path& path() const { return path_; }

  // Leaves about bytes of room for the next run; gives the file size limit
  // to run it with (none on a disk of its own).
  long long leave_room(std::uintmax_t bytes) {
    free_room();
    if (!mounted_) {
      std::uintmax_t largest = 0;
      for (const auto& entry : fs::directory_iterator(path_))
        if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
      return static_cast<long long>(largest + bytes);
    }
    const std::uintmax_t room = fs::space(path_).available;
    std::ofstream filler(filler_path(), std::ios::binary);
    const std::string block(1 << 16, 'f');
    for (std::uintmax_t left = room > bytes ? room - bytes : 0; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
      filler.write(block.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
    return -1;
  }
  void free_room() {
    std::error_code ignored;
    fs::remove(filler_path(), ignored);
  }
  // What is in the folder apart from the filler.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(path_))
      if (entry.path() != filler_path()) files[entry.path().filename().string()] = read_file(entry.path().string());
    return files;
  }

private:
  fs::path filler_path() const { return path_ / "filler"; }
  TempDir dir_;
  fs::path path_;  // the folder on the small disk
  bool mounted_ = false;
};

class FullDisk : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000"); }

  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
};

// Each step meets a full disk: it fails with exit 1 and the library's
// message, and leaves every file as it was; once there is room the same
// steps give the right document.
TEST_P(FullDisk, EveryStepFailsWholeAndLeavesTheFilesAsTheyWere) {
  if (!GetParam() && !testing_support::kProcessLimits)
    GTEST_SKIP() << "no file size limit on this system";
  SmallDisk disk(GetParam());
  if (GetParam() && !disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here";
  const std::string project = kSource + "/examples/plant/project.json";
  const auto step = [&](const std::string& items, std::vector<std::string> more) {
    std::vector<std::string> args = {"report", "--project", project, "--items", items,
                                     "--template", kTemplate, "--out", "r.html"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const std::string column = "EQP TOWER     C-101 Debutanizer";
  const std::string pump = "EQP PUMP      P-101A Reflux pump";
  const std::vector<std::string> finish = {"finish", "--out", "r.html"};
  const std::string noRoom = "repgen: Unable to write file.\nrepgen: r.html: ";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } failing[] = {
      {step(column, {}), noRoom + "the report was not written\n"},
      {step(column, {"--no-finish"}), noRoom + "the report was not written\n"},
      {step(pump, {"--append", "--no-finish"}), noRoom + "the report was not written\n"},
      {step(pump, {"--append"}), noRoom + "the report was not written\n"},
      {finish, noRoom + "the report's companion file could not be joined to it\n"},
  };
  ChangeDir here(disk.path());
  write_file("r.html", "last week's report\n");
  for (const auto& c : failing) {
    SCOPED_TRACE(c.args[c.args.size() - 1] + " " + c.args[std::min<std::size_t>(4, c.args.size() - 1)]);
    if (c.args == step(pump, {"--append", "--no-finish"})) {
      // From here on the report is open.
      disk.free_room();
      ASSERT_EQ(repgen(step(column, {"--no-finish"})).exit, 0);
    }
    const auto before = disk.contents();
    const CommandRun run = repgen(c.args, disk.leave_room(4096));
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(disk.contents() == before) << "the files changed";
  }
  disk.free_room();
  ASSERT_EQ(repgen(step(pump, {"--append", "--no-finish"})).exit, 0);
  ASSERT_EQ(repgen(finish).exit, 0);
  const std::string joined = read_file("r.html");
  TempDir reference;
  ChangeDir there(reference.path());
  ASSERT_EQ(repgen(step(column, {"--no-finish"})).exit, 0);
  ASSERT_EQ(repgen(step(pump, {"--append", "--no-finish"})).exit, 0);
  ASSERT_EQ(repgen(finish).exit, 0);
  EXPECT_TRUE(joined == read_file("r.html"));
  EXPECT_EQ(files_in(disk.path()), std::set<std::string>{"r.html"});
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDisk, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SmallTmpfs" : "FileSizeLimit"; });

}  // namespace
