// Calls into C libraries that report errors with longjmp.
#pragma once

#include <csetjmp>

namespace veldomark {

/// Runs `step`; false when the library jumped to `target`. The jump skips destructors, so `step` must only call the
/// library and hold no object that has one.
template <typename Step>
[[nodiscard, gnu::noinline]] bool GuardedCall(std::jmp_buf& target, const Step& step) {
  if (setjmp(target) != 0) return false;
  step();
  return true;
}

}  // namespace veldomark
