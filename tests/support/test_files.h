// Small files kept beside the tests in tests/files, each made by tests/files/make_files.py.
#pragma once

#include <string>
#include <string_view>

namespace veldomark::test {

/// The bytes of tests/files/NAME; empty, with a failure of the test, when it cannot be read.
std::string TestFile(std::string_view name);

}  // namespace veldomark::test
