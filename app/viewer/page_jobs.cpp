/*
 * Runs jobs over single pages on worker threads, each with an engine of its own, and hands their
 * ends back on the owner's thread. Submit puts a job at the front of a queue that the mutex
 * guards; a worker takes it, loads its document, runs the work and files the end in finished_.
 * Deliver then passes that end to the callback, called either by the event loop or by a Wait that
 * got there first. The callbacks stay in pending_, which the workers never touch, so it needs no
 * lock.
 */
#include "app/viewer/page_jobs.h"

#include <chrono>

#include "app/model/documents/docs_list.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/util/units.h"
#include "app/model/workspace.h"
#include "app/viewer/worker_engine.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/heap.h"
#include "platform/system/stop_signal.h"

namespace veldomark::app {
namespace {

/// How long a wait goes without letting the user be heard.
constexpr std::chrono::milliseconds kPatience(30);

}  // namespace

PageJobs::PageJobs(Workspace& workspace, int thread_count)
    : paths_(workspace.paths), settings_(std::make_shared<const Settings>(*workspace.settings)) {
  connect(&workspace.settings, &SettingsStore::Changed, this, [this, &workspace](const Settings& before) {
    if (before.render == workspace.settings->render) return;
    // Each queued job carries the settings that stood when it was submitted. Replacing the pointer
    // leaves those jobs with theirs.
    const std::scoped_lock lock(mutex_);
    settings_ = std::make_shared<const Settings>(*workspace.settings);
  });
  // Once the document's sources are marked closed, which the render workers do on the same signal, the workers that
  // hold it let it go.
  connect(&workspace.documents, &TDocsList::Removed, this, [this] {
    // Queued, so that the other slots of this signal have run first. A worker woken before the
    // closed flag is set would find nothing changed and sleep on.
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The closed flag is not guarded by this mutex. Taking it means that no worker is
          // between testing its condition and falling asleep, where it would miss the wake.
          const std::scoped_lock lock(mutex_);
          wake_.notify_all();
        },
        Qt::QueuedConnection);
  });
  for (int i = 0; i < std::max(thread_count, 1); ++i) threads_.emplace_back([this] { Work(); });
}

// Calls to Deliver that are still queued go with the object, so jobs that have not been handed
// over by now get no callback.
PageJobs::~PageJobs() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    quitting_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  threads_.clear();  // Joins them, each soon after it notices.
}

quint64 PageJobs::Submit(PageJob job) {
  const quint64 ticket = ++last_ticket_;
  pending_.emplace(ticket, std::move(job.done));
  {
    const std::scoped_lock lock(mutex_);
    // With all workers busy, tickets 1, 2 and 3 are taken as 3, 2, 1.
    queue_.push_front({ticket, std::move(job.source), job.page, std::move(job.work), settings_});
  }
  wake_.notify_one();
  return ticket;
}

// A job already running is not stopped. Its end is still filed, and Deliver then removes it
// without finding a callback.
void PageJobs::Withdraw(quint64 ticket) {
  pending_.erase(ticket);
  const std::scoped_lock lock(mutex_);
  std::erase_if(queue_, [&](const Queued& job) { return job.ticket == ticket; });
  finished_.erase(ticket);
}

bool PageJobs::Wait(quint64 ticket, const std::function<bool()>& keep_going) {
  // What `keep_going` lets happen may hand the end over, or withdraw the job.
  while (pending_.contains(ticket)) {
    {
      // The lock ends with this block, because `keep_going` may come back into Submit, Withdraw or
      // Deliver, which take the same mutex.
      std::unique_lock lock(mutex_);
      if (finished_changed_.wait_for(lock, kPatience, [&] { return finished_.contains(ticket); })) break;
    }
    if (!keep_going()) return false;
  }
  Deliver(ticket);
  return true;
}

// Runs twice for a ticket that was waited for; the first call extracts both entries and the second
// finds nothing. Call it only once the end is filed or the ticket is gone, since it removes the
// callback even without an end. The callback runs outside the lock, so it may submit again.
void PageJobs::Deliver(quint64 ticket) {
  std::optional<PageJobEnd> end;
  {
    const std::scoped_lock lock(mutex_);
    if (const auto node = finished_.extract(ticket)) end = node.mapped();
  }
  auto done = pending_.extract(ticket);
  if (end && done && done.mapped()) done.mapped()(ticket, *end);
}

std::optional<PageJobs::Queued> PageJobs::Next(const std::atomic<bool>* loaded_closed) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || (loaded_closed && *loaded_closed); });
  // Stopping comes before a queued job, and a queued job before a closed document.
  if (stopping_ || queue_.empty()) return std::nullopt;
  Queued job = std::move(queue_.front());
  queue_.pop_front();
  return job;
}

void PageJobs::Work() {
  const StopSignalScope quitting(&quitting_);
  WorkerEngine worker(paths_);
  TZaltoPDF& engine = worker.Engine();
  for (;;) {
    std::optional<Queued> job = Next(worker.LoadedClosed());
    // Comes before the job is looked at. While the worker held a closed document, Next would
    // return at once, over and over.
    worker.LetGoIfClosed();
    if (!job) {
      if (quitting_) return;
      continue;
    }
    // Stands for a document that did not load, a page out of range and a stop during the work.
    PageJobEnd end = PageJobEnd::kFailed;
    try {
      worker.Apply(job->settings);
      worker.Load(*job->source);
      if (worker.HoldsDocument() && job->page >= 1 && job->page <= engine.PageCount() &&
          engine.SelectPage(job->page) == 1) {
        engine.SetMeasurementUnits(static_cast<int>(Unit::kPoints));
        engine.SetOrigin(origin::kBottomLeft);
        const StopSignalScope closing(job->source->closed.get());
        job->work(engine);
        if (!closing.Requested()) end = PageJobEnd::kDone;
      }
    } catch (const std::bad_alloc&) {
      end = PageJobEnd::kOutOfMemory;
      worker.Unload();  // What the engine built for the page may be half made; the next job loads the document afresh.
    } catch (const std::exception&) {
      end = PageJobEnd::kFailed;
      worker.Unload();
    }
    {
      const std::scoped_lock lock(mutex_);
      // Filed before the wake and the queued call, since both look for the end here.
      finished_.emplace(job->ticket, end);
    }
    finished_changed_.notify_all();
    QMetaObject::invokeMethod(this, [this, ticket = job->ticket] { Deliver(ticket); });
  }
}

}  // namespace veldomark::app
