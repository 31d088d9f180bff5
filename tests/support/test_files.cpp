/*
 * Reads a whole file, byte for byte, from the folder in VELDOMARK_TEST_FILES.
 */
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace veldomark::test {

std::string TestFile(std::string_view name) {
  const std::string path = std::string(VELDOMARK_TEST_FILES) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // An empty file sets the fail bit of `bytes`, not of `file`, so it passes.
  if (!file) ADD_FAILURE() << "cannot read " << path;
  return std::move(bytes).str();
}

}  // namespace veldomark::test
