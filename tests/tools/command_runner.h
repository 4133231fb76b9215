// The repgen command run as a user runs it: a process of its own, its exit
// code, its standard output and error. A run can be started and stopped
// (kill -9) part way, and given a file size limit.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/test_platform.h"

namespace command_test {

// The source tree's example plant and default template, and the plant's
// items, which the command's tests run on.
inline const std::string kSource = REPGEN_SOURCE_DIR;
inline const std::string kPlant = kSource + "/examples/plant";
inline const std::string kProject = kPlant + "/project.json";
inline const std::string kTemplate = kSource + "/templates/report.html";
inline const std::string kColumn = "EQP TOWER     C-101 Debutanizer";
inline const std::string kExchanger = "EQP HEATEXCH  E-101 Feed/bottoms exchanger";
inline const std::string kDrum = "EQP VESSEL    V-101 Reflux drum";
inline const std::string kPump = "EQP PUMP      P-101A Reflux pump";
inline const std::string kPiping = "PLT PIPING    Unit 100 process piping";

struct CommandRun {
  int exit = -1;  // 128 + the signal for a run stopped by one
  std::string out;
  std::string err;
};

// A run of the command in the current directory, started and not waited for.
class RunningCommand {
public:
  // fileSizeLimit: bytes, for RLIMIT_FSIZE; none when negative. user: the
  // user id to run as (a run as root may write anywhere); none when negative.
  // Both are POSIX's only.
  explicit RunningCommand(const std::vector<std::string>& args, long long fileSizeLimit = -1,
                          int user = -1);
  ~RunningCommand();
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

  // Stops it at once, as SIGKILL does.
  void kill();
  // Sends it the signal (POSIX only: elsewhere it is stopped as kill() does).
  void signal(int number);
  // What it has written to its standard error so far.
  std::string err_so_far() const;
  // Waits for its end.
  CommandRun wait();

private:
  std::filesystem::path streams_;
  std::unique_ptr<testing_support::ChildProcess> process_;
  bool waited_ = false;
  CommandRun run_;
};

CommandRun repgen(const std::vector<std::string>& args, long long fileSizeLimit = -1,
                  int user = -1);

// A file's size as the command's success line tells it.
std::string size_of(const std::string& file);

}  // namespace command_test
