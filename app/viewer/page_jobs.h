// Work over one page of a document's current snapshot, such as listing its objects, on threads with engines of
// their own, so that the window never waits for a page however much its content holds.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/model/settings/app_paths.h"
#include "app/viewer/render_workers.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct Settings;
struct Workspace;

/// How a job ended. Running out of memory is an outcome of its own: the page is too large for what is left, and
/// nothing else is harmed. A job whose document closes, or whose workers go, while it runs has failed.
enum class PageJobEnd { kDone, kFailed, kOutOfMemory };

struct PageJob {
  std::shared_ptr<const RenderSource> source;
  int page = 0;  ///< From 1.
  /// Runs on a worker, with the page selected and the engine in points from the bottom-left corner. May throw
  /// std::bad_alloc, which ends the job as out of memory.
  std::function<void(TZaltoPDF& engine)> work;
  /// Runs on the main thread with the job's ticket, unless the job was withdrawn.
  std::function<void(quint64 ticket, PageJobEnd end)> done;
};

class PageJobs : public QObject {
 public:
  /// `thread_count` workers, each with an engine set up as the window's is, again whenever the settings change.
  PageJobs(Workspace& workspace, int thread_count);
  ~PageJobs() override;

  /// Queues a job before the others: the page that the user reached last is the one that he waits for. Gives its
  /// ticket.
  quint64 Submit(PageJob job);
  /// Forgets a job: it does not start, or its end is dropped when it comes.
  void Withdraw(quint64 ticket);
  /// Waits on this thread until the job ends, calling `keep_going` now and then, and then hands over its end at
  /// once; at once for a ticket that is withdrawn or handed over already. False when `keep_going` gave false first.
  bool Wait(quint64 ticket, const std::function<bool()>& keep_going);

 private:
  struct Queued {
    quint64 ticket;
    std::shared_ptr<const RenderSource> source;
    int page;
    std::function<void(TZaltoPDF&)> work;
    std::shared_ptr<const Settings> settings;
  };

  /// The next job; none when the workers stop, or once `loaded_closed` (that of the document that the worker holds)
  /// is set, so that the worker lets the document go.
  std::optional<Queued> Next(const std::atomic<bool>* loaded_closed);
  void Work();
  /// On the main thread: hands over the end of a job that is finished, once.
  void Deliver(quint64 ticket);

  const AppPaths paths_;
  std::map<quint64, std::function<void(quint64, PageJobEnd)>> pending_;  ///< Main thread only.
  quint64 last_ticket_ = 0;

  std::mutex mutex_;  // Guards what follows.
  std::condition_variable wake_;
  std::condition_variable finished_changed_;
  std::deque<Queued> queue_;  ///< The newest first.
  std::map<quint64, PageJobEnd> finished_;
  std::shared_ptr<const Settings> settings_;
  bool stopping_ = false;
  std::atomic<bool> quitting_ = false;  ///< Ends the jobs under way when the workers go.

  std::vector<std::jthread> threads_;
};

}  // namespace veldomark::app
