// The command's file calls (os::FileCalls) replaced by two disks that go
// wrong, with the command run within the test process on a small plant:
//   - one that fails its Nth call, for every N in turn, as a disk that
//     fails a write does;
//   - one whose power is cut at its Nth call: every call after it does
//     nothing, and the folder goes back to what the disk held, forgetting
//     every write, rename and removal that was not flushed.
// Each multi-step command (--no-finish, --append, finish, a whole report
// over an open one) meets every fault point. The next run must put right
// what the fault left, and the finished document must be the one the same
// steps write without a fault. A power cut just after a run reported
// success must keep what it did.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/native_path.h"
#include "cli/command_line.h"
#include "files/open_report_record.h"
#include "files/os_files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace os = repgen::files::os;
using testing_support::ChangeDir;
using testing_support::files_in;
using testing_support::read_file;
using testing_support::TempDir;

const std::string kSource = REPGEN_SOURCE_DIR;

// Thrown at the cut: the run stops where it is, as the process would.
struct PowerCut {};

// The system's calls without their flushes to the disk: the simulated
// disks below keep what is flushed themselves, and the tests run faster.
class UnflushedCalls : public os::FileCalls {
public:
  bool flush_file(const std::string&, std::string&) override { return true; }
  bool flush_folder(const std::string&, std::string&) override { return true; }
  bool replace_file(const std::string& from, const std::string& to, std::string& reason) override {
    std::error_code error;
    fs::rename(host::native_path(from), host::native_path(to), error);
    if (error) reason = error.message();
    return !error;
  }
  bool write_file(const std::string& path, const std::string& text, std::string& reason) override {
    return system_.write_file(path, text, reason);
  }
  bool remove_file(const std::string& path, std::string& reason) override {
    return system_.remove_file(path, reason);
  }
  bool cut_file(const std::string& path, std::uintmax_t size, std::string& reason) override {
    return system_.cut_file(path, size, reason);
  }
  std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                                 std::string& reason) override {
    return system_.create_unique_file(prefix, suffix, reason);
  }
  void give_permissions(const std::string& path, const std::string& like) override {
    system_.give_permissions(path, like);
  }

private:
  os::FileCalls& system_ = os::system_file_calls();
};

UnflushedCalls gUnflushed;

// The system's calls (unflushed), each but give_permissions counted; the Nth is the
// fault point, and fault() says whether this call is it.
class CountedCalls : public os::FileCalls {
public:
  explicit CountedCalls(long faultAt) : faultAt_(faultAt) {}
  long calls() const { return count_; }
  bool reached() const { return count_ >= faultAt_; }

protected:
  bool at_fault() { return ++count_ == faultAt_; }
  os::FileCalls& system_ = gUnflushed;

private:
  long faultAt_;
  long count_ = 0;
};

// Fails its Nth call with the reason of a disk that fails a write; a write
// that fails has written half its text.
class FailingCalls : public CountedCalls {
public:
  using CountedCalls::CountedCalls;
  bool flush_file(const std::string& path, std::string& reason) override {
    return !failed(reason) && system_.flush_file(path, reason);
  }
  bool flush_folder(const std::string& folder, std::string& reason) override {
    return !failed(reason) && system_.flush_folder(folder, reason);
  }
  bool replace_file(const std::string& from, const std::string& to, std::string& reason) override {
    return !failed(reason) && system_.replace_file(from, to, reason);
  }
  bool write_file(const std::string& path, const std::string& text, std::string& reason) override {
    if (failed(reason)) {
      std::string ignored;
      system_.write_file(path, text.substr(0, text.size() / 2), ignored);
      return false;
    }
    return system_.write_file(path, text, reason);
  }
  bool remove_file(const std::string& path, std::string& reason) override {
    return !failed(reason) && system_.remove_file(path, reason);
  }
  bool cut_file(const std::string& path, std::uintmax_t size, std::string& reason) override {
    return !failed(reason) && system_.cut_file(path, size, reason);
  }
  std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                                 std::string& reason) override {
    return failed(reason) ? "" : system_.create_unique_file(prefix, suffix, reason);
  }
  void give_permissions(const std::string& path, const std::string& like) override {
    system_.give_permissions(path, like);
  }

private:
  bool failed(std::string& reason) {
    if (!at_fault()) return false;
    reason = std::strerror(EIO);
    return true;
  }
};

// A disk of one folder that keeps only what was flushed: the content of a
// file as its last flush found it (none: empty), and the folder's names as
// its last flush found them. At the Nth call the power is cut: the call and
// every one after it does nothing, and restore() puts the folder back to
// what the disk held. Each file the disk ever held is kept under a second
// name in keep, so that it comes back as the same file (the record knows
// its files by their identity, which a disk keeps).
class PowerCutCalls : public CountedCalls {
public:
  PowerCutCalls(fs::path folder, fs::path keep, long cutAt)
      : CountedCalls(cutAt), folder_(std::move(folder)), keep_(std::move(keep)) {
    fs::create_directories(keep_);
    note_folder();
    for (const auto& [name, file] : names_) content_[file] = read_file((folder_ / name).string());
  }

  bool flush_file(const std::string& path, std::string& reason) override {
    if (!on(reason)) return false;
    if (in_folder(path)) {
      const std::string file = os::file_identity(path);
      keep(path, file);
      content_[file] = read_file(path);
    }
    return true;
  }
  bool flush_folder(const std::string& folder, std::string& reason) override {
    if (!on(reason)) return false;
    if (fs::equivalent(host::native_path(folder), folder_)) note_folder();
    return true;
  }
  bool replace_file(const std::string& from, const std::string& to, std::string& reason) override {
    if (!on(reason) || !system_.replace_file(from, to, reason)) return false;
    if (in_folder(to)) note_folder();
    return true;
  }
  bool write_file(const std::string& path, const std::string& text, std::string& reason) override {
    return on(reason) && system_.write_file(path, text, reason);
  }
  bool remove_file(const std::string& path, std::string& reason) override {
    return on(reason) && system_.remove_file(path, reason);
  }
  bool cut_file(const std::string& path, std::uintmax_t size, std::string& reason) override {
    return on(reason) && system_.cut_file(path, size, reason);
  }
  std::string create_unique_file(const std::string& prefix, const std::string& suffix,
                                 std::string& reason) override {
    return on(reason) ? system_.create_unique_file(prefix, suffix, reason) : "";
  }
  void give_permissions(const std::string& path, const std::string& like) override {
    if (!off_) system_.give_permissions(path, like);
  }

  // The folder as the disk held it when the power went (now, for a cut
  // after the run).
  void restore() {
    for (const auto& entry : fs::directory_iterator(folder_))
      if (!names_.contains(entry.path().filename().string())) fs::remove(entry.path());
    for (const auto& [name, file] : names_) {
      const fs::path kept = keep_ / kept_name(file);
      {
        std::ofstream out(kept, std::ios::binary | std::ios::trunc);  // the same file, emptied
        const auto content = content_.find(file);
        if (content != content_.end()) out << content->second;
      }
      const fs::path path = folder_ / name;
      if (os::file_identity(path.string()) != file) {
        const fs::path linked = keep_ / (kept_name(file) + ".link");
        fs::create_hard_link(kept, linked);
        fs::rename(linked, path);
      }
    }
  }

private:
  bool on(std::string& reason) {
    if (!off_ && at_fault()) {
      off_ = true;
      throw PowerCut{};
    }
    if (off_) reason = "the power is off";
    return !off_;
  }
  bool in_folder(const std::string& path) const {
    std::error_code error;
    return fs::equivalent(host::native_path(path).parent_path(), folder_, error);
  }
  static std::string kept_name(std::string file) {
    for (char& c : file)
      if (c == ':') c = '_';
    return file;
  }
  void keep(const std::string& path, const std::string& file) {
    const fs::path kept = keep_ / kept_name(file);
    std::error_code error;
    if (!fs::exists(kept, error)) fs::create_hard_link(host::native_path(path), kept);
  }
  void note_folder() {
    names_.clear();
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (!entry.is_regular_file() || entry.is_symlink()) continue;
      const std::string file = os::file_identity(entry.path().string());
      keep(entry.path().string(), file);
      names_[entry.path().filename().string()] = file;
    }
  }

  fs::path folder_;
  fs::path keep_;
  bool off_ = false;
  std::map<std::string, std::string> names_;    // name -> file, as the disk holds them
  std::map<std::string, std::string> content_;  // file -> what its last flush found
};

// Puts calls in the place of the unflushed ones while it lives.
class CallsInUse {
public:
  explicit CallsInUse(os::FileCalls& calls) { os::use_file_calls(&calls); }
  ~CallsInUse() { os::use_file_calls(&gUnflushed); }
};

// The command within this process; what it writes to standard error is
// dropped. -1 for a run the power cut stopped.
int run_command(std::vector<std::string> args) {
  args.insert(args.begin(), "repgen");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();
  int code = -1;
  try {
    code = repgen::cli::run_command_line(static_cast<int>(args.size()), argv.data());
  } catch (const PowerCut&) {
  }
  testing::internal::GetCapturedStderr();
  return code;
}

struct Step {
  std::vector<std::string> args;
  // Whether the step has had its effect, judged from the files.
  std::function<bool()> done;
};

std::optional<std::size_t> recorded_items() {
  const auto record = repgen::files::read_record("r.html.repgen-open");
  if (!record) return std::nullopt;
  return record->items.size();
}

class CrashSimulator : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::set_env("SOURCE_DATE_EPOCH", "1700000000");
    fs::copy(kSource + "/examples/plant", plant, fs::copy_options::recursive);
    os::use_file_calls(&gUnflushed);
  }
  void TearDown() override { os::use_file_calls(nullptr); }

  std::vector<std::string> report(const std::string& items, std::vector<std::string> more) const {
    std::vector<std::string> args = {"report", "--project", project, "--items", items,
                                     "--template", kSource + "/templates/report.html", "--out",
                                     "r.html"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  // The multi-step commands, each in the steps that lead to it.
  std::vector<std::vector<Step>> scenarios() const {
    const Step first{report(kColumn, {"--no-finish"}), [] {
                       return recorded_items() == std::optional<std::size_t>(1) &&
                              fs::exists("r.htm!");
                     }};
    const Step append{report(kPump, {"--append", "--no-finish"}),
                      [] { return recorded_items() == std::optional<std::size_t>(2); }};
    // Finished, or past the finish's point of no return (the companion file
    // joined), which the next run completes.
    const Step finish{{"finish", "--out", "r.html"}, [] {
                        const auto record = repgen::files::read_record("r.html.repgen-open");
                        return fs::exists("r.html") &&
                               (!record || (record->joining && !fs::exists("r.htm!")));
                      }};
    const Step appendAndFinish{report(kPump, {"--append"}), finish.done};
    const Step whole{report(kDrum, {}), finish.done};
    return {{first, append, finish}, {first, appendAndFinish}, {first, whole}};
  }

  // The document the steps write with nothing going wrong.
  static std::string uninterrupted(const std::vector<Step>& steps) {
    TempDir folder;
    ChangeDir here(folder.path());
    for (const Step& step : steps) EXPECT_EQ(run_command(step.args), 0);
    return read_file("r.html");
  }

  // For every step of every scenario and every N, the steps before it run
  // as they are, then the step meets the fault at its Nth file call
  // (attempt: with the calls put in place; true when the fault was met),
  // then the next run puts right what it left, the rest of the steps run,
  // and the document must be the uninterrupted one with nothing else left
  // beside it. points_ counts the fault points met.
  void every_fault_point(
      const std::function<bool(const Step&, long n, const fs::path& folder, const fs::path& keep)>&
          attempt) {
    for (const std::vector<Step>& steps : scenarios()) {
      const std::string expected = uninterrupted(steps);
      for (std::size_t s = 0; s < steps.size(); ++s) {
        for (long n = 1;; ++n) {
          SCOPED_TRACE(steps[s].args[0] + " " + steps[s].args.back() + " (step " +
                       std::to_string(s) + "), fault at call " + std::to_string(n));
          TempDir work;
          const fs::path folder = work.path() / "out";
          fs::create_directory(folder);
          ChangeDir here(folder);
          for (std::size_t before = 0; before < s; ++before)
            ASSERT_EQ(run_command(steps[before].args), 0);
          const bool met = attempt(steps[s], n, folder, work.path() / "keep");
          if (!steps[s].done()) {
            ASSERT_EQ(run_command(steps[s].args), 0) << "the next run did not put it right";
          }
          for (std::size_t after = s + 1; after < steps.size(); ++after)
            ASSERT_EQ(run_command(steps[after].args), 0);
          // A finish that got past its point of no return is completed by
          // the next run at the report.
          if (fs::exists("r.html.repgen-open")) {
            ASSERT_EQ(run_command({"finish", "--out", "r.html"}), 0);
          }
          EXPECT_TRUE(read_file("r.html") == expected) << "the document differs";
          // Lock files stay after a power cut, as after a kill, until the
          // next run at the report.
          std::set<std::string> files = files_in(folder);
          std::erase_if(files, [](const std::string& name) { return name.ends_with(".repgen-lock"); });
          EXPECT_EQ(files, std::set<std::string>{"r.html"});
          if (!met) break;
          ++points_;
        }
      }
    }
  }

  int points_ = 0;

  TempDir dir;
  const std::string plant = dir.file("plant");
  const std::string project = plant + "/project.json";
  const std::string kColumn = "EQP TOWER     C-101 Debutanizer";
  const std::string kPump = "EQP PUMP      P-101A Reflux pump";
  const std::string kDrum = "EQP VESSEL    V-101 Reflux drum";

  testing_support::KeptVariable epoch_{"SOURCE_DATE_EPOCH"};
};

// A call that fails makes the run fail with exit 1 (a write failure), or
// leaves it unharmed where the run can do without the call (removing what
// an earlier run left): it never succeeds half done.
TEST_F(CrashSimulator, EveryFailedFileCallIsAWriteFailureThatTheNextRunPutsRight) {
  every_fault_point([](const Step& step, long n, const fs::path&, const fs::path&) {
    FailingCalls calls(n);
    int code;
    {
      CallsInUse inUse(calls);
      code = run_command(step.args);
    }
    EXPECT_TRUE(code == 0 || code == 1) << "exit " << code;
    if (!calls.reached()) {
      EXPECT_EQ(code, 0);
    }
    if (code == 0) {
      EXPECT_TRUE(step.done()) << "a success that did not do the step";
    }
    return calls.reached();
  });
  EXPECT_GE(points_, 20);
  std::cout << points_ << " fault points\n";
}

// A power cut at any file call, or just after the run reported success:
// what the disk kept is put right by the next run; after a success, the
// step stands.
TEST_F(CrashSimulator, APowerCutAtAnyFileCallLosesNoCompletedStep) {
  every_fault_point([](const Step& step, long n, const fs::path& folder, const fs::path& keep) {
    PowerCutCalls calls(folder, keep, n);
    int code;
    {
      CallsInUse inUse(calls);
      code = run_command(step.args);
    }
    const bool cut = calls.reached();
    EXPECT_EQ(code, cut ? -1 : 0);
    calls.restore();
    // A cut just after the reported success: the step stands.
    if (!cut) {
      EXPECT_TRUE(step.done()) << "the power cut after the success lost the step";
    }
    return cut;
  });
  EXPECT_GE(points_, 20);
}

}  // namespace
