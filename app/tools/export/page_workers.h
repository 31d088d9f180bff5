// Work over many pages spread over worker processes, one for each core.
#pragma once

#include <functional>
#include <vector>

namespace veldomark::app {

struct PageOutcome {
  enum class State { kNotRun, kDone, kFailed };
  State state = State::kNotRun;
  int error_code = 0;
};

/// Runs `work` for each item from 0 to count - 1. Each worker is a copy of this process as it is at the call, with its
/// own engine, so that nothing is shared but the items that are left; workers take the next item as they finish one.
/// `keep_going` receives the number of items done, often; when it gives false, no further item starts. Runs the items
/// here, one after the other, when no worker can be started.
std::vector<PageOutcome> RunInWorkers(int count, int workers, const std::function<PageOutcome(int item)>& work,
                                      const std::function<bool(int done)>& keep_going);

}  // namespace veldomark::app
