/*
 * Ties a uniquely named folder to an object's lifetime, so paths from Write hold only while the
 * TempDir lives.
 */
#include "tests/support/temp_dir.h"

#include <fstream>

#include "platform/system/files.h"
#include "platform/system/random.h"

namespace veldomark::test {

TempDir::TempDir() : path_(TempDirectory() / ("veldomark-test-" + NewUniqueName())) {
  std::filesystem::create_directory(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
  return path_ / name;
}

}  // namespace veldomark::test
