#include "app/model/util/page_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace veldomark::app {
namespace {

/// How long this thread waits for an item before it lets the user be heard.
constexpr std::chrono::milliseconds kPatience(30);

}  // namespace

std::vector<PageOutcome> RunInWorkers(int count, int workers, const std::function<PageWork()>& make_work,
                                      const std::function<bool(int done)>& keep_going) {
  std::vector<PageOutcome> outcomes(count);
  std::atomic<int> next = 0;
  std::atomic<int> done = 0;
  std::atomic<bool> stop = false;
  std::atomic<int> finished = 0;
  const int thread_count = std::clamp(workers, 1, std::max(count, 1));
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < thread_count; ++i) {
      threads.emplace_back([&] {
        if (const PageWork work = make_work()) {
          for (int item; !stop && (item = next++) < count;) {
            outcomes[item] = work(item);
            ++done;
          }
        }
        ++finished;
      });
    }
    using namespace std::chrono_literals;
    while (finished < thread_count) {
      if (!keep_going(done)) {
        stop = true;
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
  }  // Joins the workers, which end with the item that they hold.
  if (!stop) {
    for (PageOutcome& outcome : outcomes) {
      if (outcome.state == PageOutcome::State::kNotRun) outcome.state = PageOutcome::State::kFailed;
    }
    keep_going(done);
  }
  return outcomes;
}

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

}  // namespace veldomark::app
