#include "app/model/util/page_workers.h"

#include <gmock/gmock.h>

#include <map>
#include <mutex>
#include <thread>

namespace veldomark::app {
namespace {

using State = PageOutcome::State;

/// Work of a millisecond whose outcome names the item, made once on each thread, and which checks that it runs on the
/// thread that made it. `fails_on` threads, counted from the first to make its work, can make none.
struct Workers {
  std::function<PageWork()> Make(int fails_on = 0) {
    return [this, fails_on]() -> PageWork {
      const std::scoped_lock lock(mutex);
      if (++made <= fails_on) return {};
      return [owner = std::this_thread::get_id(), this](int item) {
        if (std::this_thread::get_id() != owner) foreign = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // Long enough for a stop to leave items undone.
        return PageOutcome{State::kDone, item * 2};
      };
    };
  }

  std::mutex mutex;
  int made = 0;
  std::atomic<bool> foreign = false;
};

TEST(Workers, GiveOutcomesInOrderWithOneWorkPerThreadAndStopWhenAsked) {
  constexpr int kItems = 200, kThreads = 4;
  struct Case {
    int fails_on;    ///< Threads that cannot make their work.
    int stop_after;  ///< Items done at which the user stops; 0 never.
    State last;      ///< What becomes of the last item.
  };
  const Case cases[] = {
      {0, 0, State::kDone},
      {kThreads - 1, 0, State::kDone},  // One worker does it all.
      {kThreads, 0, State::kFailed},    // Nobody could.
      {0, 10, State::kNotRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fails_on << " failing, stopped after " << c.stop_after);
    Workers workers;
    std::vector<int> seen;
    const std::vector<PageOutcome> outcomes = RunInWorkers(kItems, kThreads, workers.Make(c.fails_on), [&](int done) {
      seen.push_back(done);
      return c.stop_after == 0 || done < c.stop_after;
    });
    ASSERT_EQ(std::ssize(outcomes), kItems);
    EXPECT_EQ(workers.made, kThreads);
    EXPECT_FALSE(workers.foreign);
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_EQ(outcomes.back().state, c.last);
    for (int item = 0; item < kItems; ++item) {
      if (outcomes[item].state == State::kDone) {
        EXPECT_EQ(outcomes[item].error_code, item * 2);
      }
    }
    if (c.stop_after > 0) {
      EXPECT_EQ(seen.back(), c.stop_after);
      EXPECT_THAT(outcomes, testing::Not(testing::Contains(testing::Field(&PageOutcome::state, State::kFailed))));
      for (int item = 0; item < c.stop_after; ++item) EXPECT_EQ(outcomes[item].state, State::kDone);
    } else {
      EXPECT_EQ(seen.back(), c.last == State::kDone ? kItems : 0);
    }
  }
}

}  // namespace
}  // namespace veldomark::app
