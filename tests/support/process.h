// Running outside programs.
#pragma once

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

}  // namespace veldomark::test
