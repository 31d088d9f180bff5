// Work over many pages spread over threads, one for each core, each with an engine of its own.
#pragma once

#include <functional>
#include <vector>

namespace veldomark::app {

struct PageOutcome {
  enum class State { kNotRun, kDone, kFailed };
  State state = State::kNotRun;
  int error_code = 0;
};

/// What one worker does with an item, over the engine that it made for itself.
using PageWork = std::function<PageOutcome(int item)>;

/// Runs the items from 0 to count - 1 on `workers` threads. Each thread first makes its own work with `make_work`,
/// which is called on that thread; workers take the next item as they finish one. Meanwhile this thread calls
/// `keep_going` often with the number of items done; once it gives false, no further item starts. A worker whose work
/// cannot be made does nothing, and the items that nobody ran are failures unless the run was stopped.
std::vector<PageOutcome> RunInWorkers(int count, int workers, const std::function<PageWork()>& make_work,
                                      const std::function<bool(int done)>& keep_going);

}  // namespace veldomark::app
