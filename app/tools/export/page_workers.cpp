#include "app/tools/export/page_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace veldomark::app {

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

}  // namespace veldomark::app
