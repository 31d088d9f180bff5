// Running outside programs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark::test {

struct ProcessResult {
  int exit_code = -1;  ///< -1 when the program could not start or was killed.
  std::string output;
  std::string errors;
};

/// Runs a program found on the PATH, without a shell, and waits for it.
ProcessResult RunProgram(const std::vector<std::string>& command, std::string_view input = {});

/// The standard output of a program that must succeed; the test fails if it does not.
std::string OutputOf(const std::vector<std::string>& command, std::string_view input = {});

/// What a piece of work cost in a child process of its own, which the work's peak of memory does not outlast.
struct ChildCost {
  int exit_code = -1;  ///< -1 when the child was killed.
  double seconds = 0;
  long peak_kilobytes = 0;  ///< Of its resident memory, the copy of this process it started as included.
};

/// Runs `work` in a forked child, which exits with the work's result.
ChildCost CostInChild(const std::function<int()>& work);

}  // namespace veldomark::test
