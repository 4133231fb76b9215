/*
 * Starts the repgen program with its output and error sent to temporary files, waits for its end
 * and returns the exit code with both texts; a second helper lists the names in a folder.
 */
#include "command_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/test_support.h"

extern char** environ;

namespace testing_support {

CommandRun repgen(const std::vector<std::string>& args) {
  TempDir streams;
  const std::string outPath = streams.file("stdout"), errPath = streams.file("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv = {REPGEN_COMMAND};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers lead into argv, which must not change from here on; the list has to end in a null
  // pointer.
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  CommandRun run;
  // If the start fails, exit keeps its -1.
  if (posix_spawn(&pid, REPGEN_COMMAND, &actions, nullptr, pointers.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A run ended by a signal gives 128 plus its number, so SIGKILL (9) reads as 137.
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = read_file(outPath);
  run.err = read_file(errPath);
  return run;
}

std::set<std::string> files_in(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace testing_support
