#include "app/tools/export/page_workers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace veldomark::app {
namespace {

/// What the workers share, in memory that stays shared after a fork.
struct Board {
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> stop{false};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "Atomics between processes must not need a lock");

class SharedBoard {
 public:
  explicit SharedBoard(int count) : size_(sizeof(Board) + sizeof(PageOutcome) * count) {
    void* memory = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return;
    memory_ = memory;
    new (memory_) Board;
    auto* outcomes = reinterpret_cast<PageOutcome*>(static_cast<Board*>(memory_) + 1);
    for (int i = 0; i < count; ++i) new (outcomes + i) PageOutcome;
  }
  ~SharedBoard() {
    if (memory_) munmap(memory_, size_);
  }
  SharedBoard(const SharedBoard&) = delete;
  SharedBoard& operator=(const SharedBoard&) = delete;

  explicit operator bool() const { return memory_ != nullptr; }
  Board& Shared() const { return *static_cast<Board*>(memory_); }
  PageOutcome* Outcomes() const { return reinterpret_cast<PageOutcome*>(static_cast<Board*>(memory_) + 1); }

 private:
  size_t size_;
  void* memory_ = nullptr;
};

[[noreturn]] void WorkAndExit(const SharedBoard& board, int count, const std::function<PageOutcome(int)>& work) {
  Board& shared = board.Shared();
  for (int item; !shared.stop && (item = shared.next++) < count;) {
    board.Outcomes()[item] = work(item);
    ++shared.done;
  }
  // Neither the window's nor the tests' handlers at exit belong to a worker.
  _exit(0);
}

std::vector<PageOutcome> RunHere(int count, const std::function<PageOutcome(int)>& work,
                                 const std::function<bool(int)>& keep_going) {
  std::vector<PageOutcome> outcomes(count);
  for (int item = 0; item < count; ++item) {
    outcomes[item] = work(item);
    if (!keep_going(item + 1)) break;
  }
  return outcomes;
}

}  // namespace

std::vector<PageOutcome> RunInWorkers(int count, int workers, const std::function<PageOutcome(int item)>& work,
                                      const std::function<bool(int done)>& keep_going) {
  const SharedBoard board(count);
  if (workers < 2 || count < 2 || !board) return RunHere(count, work, keep_going);
  std::vector<pid_t> running;
  for (int i = 0; i < std::min(workers, count); ++i) {
    const pid_t pid = fork();
    if (pid == 0) WorkAndExit(board, count, work);
    if (pid > 0) running.push_back(pid);
  }
  if (running.empty()) return RunHere(count, work, keep_going);

  using namespace std::chrono_literals;
  Board& shared = board.Shared();
  while (!running.empty()) {
    std::erase_if(running, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (!keep_going(shared.done)) shared.stop = true;
    if (!running.empty()) std::this_thread::sleep_for(20ms);
  }
  std::vector<PageOutcome> outcomes(board.Outcomes(), board.Outcomes() + count);
  if (!shared.stop) {
    // A worker that died took its item with it.
    for (PageOutcome& outcome : outcomes) {
      if (outcome.state == PageOutcome::State::kNotRun) outcome.state = PageOutcome::State::kFailed;
    }
  }
  return outcomes;
}

}  // namespace veldomark::app
