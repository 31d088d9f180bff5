#include "app/model/util/page_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/system/stop_signal.h"

namespace veldomark::app {
namespace {

/// How long this thread waits for an item before it lets the user be heard.
constexpr std::chrono::milliseconds kPatience(30);

}  // namespace

int RunInOrder(int count, int workers, const std::function<OrderedWork()>& make_work,
               const std::function<bool(int item)>& take, const std::function<bool()>& keep_going) {
  if (count <= 0) return 0;
  const auto done = std::make_unique<bool[]>(count);
  std::mutex mutex;  // Guards `done` and `idle`.
  std::condition_variable changed;
  std::atomic<int> next = 0;
  std::atomic<bool> stop = false;
  int idle = 0;  // Threads that have ended, with their work or without it.
  const int thread_count = std::clamp(workers, 1, count);
  int taken = 0;
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < thread_count; ++i) {
      threads.emplace_back([&] {
        const StopSignalScope stopping(&stop);  // The item under way ends early too.
        if (const OrderedWork work = make_work()) {
          for (int item; !stop && (item = next++) < count;) {
            work(item);
            const std::scoped_lock lock(mutex);
            done[item] = true;
            changed.notify_one();
          }
        }
        const std::scoped_lock lock(mutex);
        ++idle;
        changed.notify_one();
      });
    }
    std::unique_lock lock(mutex);
    while (taken < count) {
      if (done[taken]) {
        lock.unlock();
        const bool going_on = take(taken++);
        lock.lock();
        if (!going_on) break;
      } else if (idle == thread_count) {
        break;  // What is left, nobody could begin.
      } else if (!changed.wait_for(lock, kPatience, [&] { return done[taken] || idle == thread_count; })) {
        lock.unlock();
        const bool going_on = keep_going();
        lock.lock();
        if (!going_on) break;
      }
    }
    stop = true;
  }  // Joins the workers, which end with the item that they hold.
  return taken;
}

std::vector<PageOutcome> RunInWorkers(int count, int workers, const std::function<PageWork()>& make_work,
                                      const std::function<bool(int done)>& keep_going) {
  std::vector<PageOutcome> outcomes(std::max(count, 0));
  bool stopped = false;
  const auto make_ordered = [&]() -> OrderedWork {
    PageWork work = make_work();
    if (!work) return {};
    // Each item has a place of its own, which only the worker that runs it writes.
    return [work = std::move(work), &outcomes](int item) { outcomes[item] = work(item); };
  };
  int taken = 0;
  const auto take = [&](int item) {
    taken = item + 1;
    return !(stopped = !keep_going(taken));
  };
  RunInOrder(count, workers, make_ordered, take, [&] { return !(stopped = !keep_going(taken)); });
  if (!stopped) {
    for (PageOutcome& outcome : outcomes) {
      if (outcome.state == PageOutcome::State::kNotRun) outcome.state = PageOutcome::State::kFailed;
    }
    keep_going(taken);
  }
  return outcomes;
}

}  // namespace veldomark::app
