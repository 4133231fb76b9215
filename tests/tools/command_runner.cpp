#include "command_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/test_support.h"

namespace command_test {

RunningCommand::RunningCommand(const std::vector<std::string>& args, long long fileSizeLimit,
                               int user) {
  char pattern[] = "/tmp/repgen-run-XXXXXX";
  streams_ = mkdtemp(pattern) ? pattern : "/tmp";
  const std::string outPath = (streams_ / "stdout").string();
  const std::string errPath = (streams_ / "stderr").string();
  std::vector<std::string> argv = {REPGEN_COMMAND};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  // The files are there before the child runs, so that a child killed at
  // once has left empty output rather than none.
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out, 1);
    dup2(err, 2);
    if (fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (user >= 0 && (setgid(static_cast<gid_t>(user)) != 0 || setuid(static_cast<uid_t>(user)) != 0))
      _exit(126);
    execv(REPGEN_COMMAND, pointers.data());
    _exit(127);
  }
  if (out >= 0) close(out);
  if (err >= 0) close(err);
}

RunningCommand::~RunningCommand() {
  if (!waited_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    wait();
  }
  std::error_code ignored;
  if (streams_ != "/tmp") std::filesystem::remove_all(streams_, ignored);
}

void RunningCommand::kill() {
  if (!waited_ && pid_ > 0) ::kill(pid_, SIGKILL);
}

CommandRun RunningCommand::wait() {
  if (waited_) return run_;
  waited_ = true;
  int status = 0;
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_)
    run_.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run_.out = testing_support::read_file((streams_ / "stdout").string());
  run_.err = testing_support::read_file((streams_ / "stderr").string());
  return run_;
}

CommandRun repgen(const std::vector<std::string>& args, long long fileSizeLimit, int user) {
  return RunningCommand(args, fileSizeLimit, user).wait();
}

std::set<std::string> files_in(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace command_test
