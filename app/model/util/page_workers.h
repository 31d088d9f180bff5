// Work over many pages spread over threads, one for each core, each with an engine of its own.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace veldomark::app {

struct PageOutcome {
  enum class State { kNotRun, kDone, kFailed };
  State state = State::kNotRun;
  int error_code = 0;
  QString detail;  ///< What the engine said of a failure, if anything.
};

/// What one worker does with an item, over the engine that it made for itself.
using PageWork = std::function<PageOutcome(int item)>;

/// What one worker does with an item, keeping its result where `take` finds it.
using OrderedWork = std::function<void(int item)>;

/// Runs the items from 0 to count - 1 on `workers` threads. Each thread first makes its own work with `make_work`,
/// which is called on that thread, and ends it there; workers take the next item as they finish one. The items are
/// handed to `take` on this thread in their order, each as soon as it and those before it are done. While it waits for
/// the next one, this thread calls `keep_going` now and then. Once either gives false, no further item starts, none
/// is taken, and the engines' work on the items under way (drawing, extracting or listing a page) ends early. Gives the
/// number of items taken, in order from 0; when the work could be made on no thread, those not taken are the caller's
/// to do.
int RunInOrder(int count, int workers, const std::function<OrderedWork()>& make_work,
               const std::function<bool(int item)>& take, const std::function<bool()>& keep_going);

/// Runs the items as RunInOrder does and gives their outcomes in their order. This thread calls `keep_going` often
/// with the number of items done from the first; once it gives false, no further item starts. A worker whose work
/// cannot be made does nothing, and the items that nobody ran are failures unless the run was stopped.
std::vector<PageOutcome> RunInWorkers(int count, int workers, const std::function<PageWork()>& make_work,
                                      const std::function<bool(int done)>& keep_going);

}  // namespace veldomark::app
