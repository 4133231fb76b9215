/*
 * Runs the program at REPGEN_COMMAND as a child process whose standard output and error go to
 * files in a temporary folder of its own. err_so_far reads those files while the process runs and
 * wait reads them once it has ended. The destructor removes them, so results must be fetched
 * before the object goes.
 */
#include "command_runner.h"

#include "cli/run_summary.h"
#include "support/test_support.h"

namespace command_test {

RunningCommand::RunningCommand(const std::vector<std::string>& args, long long fileSizeLimit,
                               int user)
    : streams_(testing_support::make_temp_dir("repgen-run-")) {
  std::vector<std::string> argv = {REPGEN_COMMAND};
  argv.insert(argv.end(), args.begin(), args.end());
  process_ = std::make_unique<testing_support::ChildProcess>(argv, streams_ / "stdout",
                                                             streams_ / "stderr", fileSizeLimit, user);
}

RunningCommand::~RunningCommand() {
  // The process goes before the folder, since it may hold the stream files open. A failed removal
  // is ignored: a destructor must not throw.
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(streams_, ignored);
}

void RunningCommand::kill() { process_->kill(); }

void RunningCommand::signal(int number) { process_->signal(number); }

std::string RunningCommand::err_so_far() const {
  return testing_support::console_text(testing_support::read_file(streams_ / "stderr"));
}

CommandRun RunningCommand::wait() {
  // The process is waited for once; later calls get the kept result.
  if (waited_) return run_;
  waited_ = true;
  run_.exit = process_->wait();
  run_.out = testing_support::console_text(testing_support::read_file(streams_ / "stdout"));
  run_.err = testing_support::console_text(testing_support::read_file(streams_ / "stderr"));
  return run_;
}

CommandRun repgen(const std::vector<std::string>& args, long long fileSizeLimit, int user) {
  return RunningCommand(args, fileSizeLimit, user).wait();
}

std::string size_of(const std::string& file) {
  return repgen::cli::size_text(std::filesystem::file_size(file));
}

}  // namespace command_test
