/*
 * Binds three lists of functions through the same macros and calls strlen through each binding.
 * One list is complete, one names a library that does not exist, and one asks the C library for a
 * function it lacks. The first call must return a length; the others must throw an error that says
 * what is missing. Each binding has a namespace of its own, so that their strlen functions do not
 * clash.
 */
#include "platform/system/shared_library.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

extern "C" int veldomark_nowhere_exported();  // Declared only, for its type.

namespace veldomark {

namespace present {
// The list is a macro that applies X to each name, so the declaring and the binding macro work
// from the same names.
#define VELDOMARK_TEST_PRESENT_FUNCTIONS(X) X(strlen)
VELDOMARK_BOUND_LIBRARY(VELDOMARK_TEST_PRESENT_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_TEST_PRESENT_FUNCTIONS, "libc.so.6", "The C library")
}  // namespace present

namespace absent {
#define VELDOMARK_TEST_ABSENT_FUNCTIONS(X) X(strlen)
VELDOMARK_BOUND_LIBRARY(VELDOMARK_TEST_ABSENT_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_TEST_ABSENT_FUNCTIONS, "libveldomark-absent.so.0", "Absent")
}  // namespace absent

namespace incomplete {
// The C library does have strlen, yet calling it must fail here too: one missing name makes the
// whole binding unusable.
#define VELDOMARK_TEST_INCOMPLETE_FUNCTIONS(X) X(strlen) X(veldomark_nowhere_exported)
VELDOMARK_BOUND_LIBRARY(VELDOMARK_TEST_INCOMPLETE_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_TEST_INCOMPLETE_FUNCTIONS, "libc.so.6", "The C library")
}  // namespace incomplete

namespace {

// Gives an empty string when nothing is thrown, so a call that succeeds unexpectedly fails the
// comparison with its message. Exceptions of other types pass through.
std::string ErrorOf(void (*call)()) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(SharedLibrary, ABoundLibraryIsCalledOrSaysWhatIsMissing) {
  EXPECT_EQ(present::strlen("four"), 4u);

  const struct {
    void (*call)();
    const char* error;
  } kMissing[] = {
      {[] { absent::strlen(""); }, "Absent's library is missing"},
      {[] { incomplete::strlen(""); }, "The C library lacks veldomark_nowhere_exported"},
  };
  for (const auto& [call, error] : kMissing) {
    EXPECT_EQ(ErrorOf(call), error);
    // A failed binding must be reported again, not just on the first attempt.
    EXPECT_EQ(ErrorOf(call), error) << "and again on the next call";
  }
}

}  // namespace
}  // namespace veldomark
