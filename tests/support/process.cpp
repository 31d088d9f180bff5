/*
 * Runs work in child processes and collects what came of it. RunProgram spawns a command with its
 * three standard streams bound to files in a scratch folder, and OutputOf adds the check for exit
 * code 0. CostInChild forks instead, so that the work can be a function of this process.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/system/files.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {

ProcessResult RunProgram(const std::vector<std::string>& command, std::string_view input) {
  const TempDir dir;
  // Files, unlike pipes, cannot fill up and block the child while the parent waits.
  const auto in = dir.Write("in", input), out = dir.Write("out", ""), err = dir.Write("err", "");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY, 0);

  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  pid_t child = 0;
  const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return {.errors = "cannot start " + command[0]};
  int status = 0;
  waitpid(child, &status, 0);
  // The output is read here, before the destructor of `dir` deletes the files.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out).value(), ReadFile(err).value()};
}

std::string OutputOf(const std::vector<std::string>& command, std::string_view input) {
  ProcessResult result = RunProgram(command, input);
  EXPECT_EQ(result.exit_code, 0) << testing::PrintToString(command) << "\n" << result.errors;
  return std::move(result.output);
}

ChildCost CostInChild(const std::function<int()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  // _exit skips exit handlers and the flushing of stdio buffers copied from the parent. Just the
  // low 8 bits of the result survive, so 256 arrives as 0.
  if (child == 0) _exit(work());
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, so earlier children do not raise its peak.
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return {};
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, took.count(), usage.ru_maxrss};
}

}  // namespace veldomark::test
