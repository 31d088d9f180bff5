#include "app/viewer/render_workers.h"

#include <algorithm>
#include <chrono>

#include "app/model/documents/doc_item.h"
#include "app/model/documents/docs_list.h"
#include "app/model/documents/engine_session.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/formats/stored_password.h"
#include "app/model/util/text.h"
#include "app/model/workspace.h"
#include "app/viewer/worker_engine.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/heap.h"
#include "platform/system/stop_signal.h"

namespace veldomark::app {
namespace {

/// Thumbnails leave the other workers free for the page that the user turns to next.
int BackgroundLimit(int thread_count) { return std::max(1, thread_count / 2); }

/// How long a worker waits with nothing to do before it gives back what the drawings freed. Each thread's heap keeps
/// the memory freed in it for its next allocations, until the whole process gives it back, and a worker that has just
/// finished is usually given the next tile of a scroll within this: giving back between those costs more than the
/// drawing. One that drew and waits longer gives back what every worker's heap holds free within it, even while others
/// still draw, and the free top of its own heap, which only its own thread can give back: so each worker that drew
/// gives back once it rests, and what the workers that drew keep does not add up with their number.
constexpr std::chrono::milliseconds kRestBeforeReturningMemory{30};

/// What the workers' engines may hold together of one document's objects: a document whose objects take much, such as
/// one of a page tree of many levels, is held by fewer workers than there are.
constexpr std::int64_t kHeldObjectBytes = std::int64_t{128} << 20;

/// What the workers keep of the contents that they share, whatever the number of documents or cores.
constexpr std::size_t kSharedReadingBytes = std::size_t{64} << 20;

}  // namespace

RenderWorkers::RenderWorkers(Workspace& workspace, int thread_count)
    : paths_(workspace.paths),
      thread_count_(std::max(thread_count, 1)),
      readings_(kSharedReadingBytes),
      settings_(std::make_shared<const Settings>(*workspace.settings)) {
  connect(&workspace.documents, &TDocsList::ContentChanged, this,
          [this](const TDocItem& document) { ForgetSource(document.Id()); });
  connect(&workspace.documents, &TDocsList::Removed, this, [this](const TDocItem& document) { Close(document.Id()); });
  connect(&workspace.settings, &SettingsStore::Changed, this, [this, &workspace](const Settings& before) {
    if (before.render == workspace.settings->render) return;
    const std::scoped_lock lock(mutex_);
    settings_ = std::make_shared<const Settings>(*workspace.settings);
  });
  waiting_ = std::vector<Waiting>(thread_count_);
  held_.resize(thread_count_);
  for (int i = 0; i < thread_count_; ++i) threads_.emplace_back([this, i] { Work(i); });
}

RenderWorkers::~RenderWorkers() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    quitting_ = true;
    for (auto& queue : queues_) queue.clear();
    WakeAll();
  }
  threads_.clear();  // Joins them, each soon after it notices.
}

void RenderWorkers::ForgetSource(DocumentId document) {
  const auto kept = sources_.find(document);
  if (kept == sources_.end()) return;
  if (kept->second.source) readings_.Forget(kept->second.source->serial);
  sources_.erase(kept);
}

void RenderWorkers::Close(DocumentId document) {
  ForgetSource(document);
  if (const auto node = closed_.extract(document)) {
    const std::scoped_lock lock(mutex_);  // A worker that waits sees the flag when it wakes.
    *node.mapped() = true;
    if (const auto holding = holdings_.find(document); holding != holdings_.end()) {
      if (holding->second.workers == 0) {
        holdings_.erase(holding);
      } else {
        holding->second.closed = true;
      }
    }
    WakeAll();
  }
}

std::shared_ptr<const RenderSource> RenderWorkers::SourceOf(const TDocItem& document) {
  if (!document.Session().Recoverable(document.Id())) return nullptr;
  Source& kept = sources_[document.Id()];
  if (kept.source || kept.unloadable) return kept.source;
  const ChangeHistory& history = document.History();
  std::shared_ptr<const std::string> bytes;
  std::int64_t object_bytes = -1;
  if (const EngineSession& session = document.Session(); session.IsLoaded(document.Id())) {
    const EngineScope engine(document);
    object_bytes = engine->LoadedObjectBytes();
    // Loaded from the current snapshot and not changed since: its bytes are already in memory.
    if (session.LoadedState(document.Id()) == history.StateOf(history.CurrentIndex())) bytes = engine->LoadedString();
  }
  if (!bytes) {
    std::optional<std::string> read = history.Read(history.CurrentIndex());
    if (!read) {
      kept.unloadable = true;
      return nullptr;
    }
    bytes = std::make_shared<const std::string>(std::move(*read));
  }
  const Snapshot& snapshot = history.Snapshots()[history.CurrentIndex()];
  const QString password = DecryptStoredPassword(snapshot.access.password, settings_->password_key);
  auto& closed = closed_[document.Id()];
  if (!closed) closed = std::make_shared<std::atomic<bool>>(false);
  kept.source =
      std::make_shared<const RenderSource>(std::move(bytes), ToWide(password), ++last_serial_, object_bytes, closed);
  return kept.source;
}

void RenderWorkers::MarkUnloadable(quint64 serial) {
  for (auto& [id, kept] : sources_) {
    if (kept.source && kept.source->serial == serial) kept = {.unloadable = true};
  }
}

quint64 RenderWorkers::Submit(RenderRequest request) {
  const quint64 ticket = ++last_ticket_;
  const std::scoped_lock lock(mutex_);
  auto& queue = queues_[static_cast<int>(request.priority)];
  Estimate(queue.emplace_back(ticket, std::move(request), settings_));
  WakeForWork();
  return ticket;
}

bool RenderWorkers::Withdraw(quint64 ticket) {
  const std::scoped_lock lock(mutex_);
  for (auto& queue : queues_) {
    if (std::erase_if(queue, [&](const Queued& job) { return job.ticket == ticket; }) > 0) return true;
  }
  return false;
}

bool RenderWorkers::MayTake(int worker, const Queued& job) const {
  const DocumentId document = job.request.document;
  if (held_[worker] == document) return true;
  const auto holding = holdings_.find(document);
  if (holding == holdings_.end()) return true;
  const Holding& held = holding->second;
  const std::int64_t bytes = held.object_bytes >= 0 ? held.object_bytes : held.estimate;
  // Until some engine has said what the document's objects take, one worker alone loads it.
  const std::int64_t most = bytes < 0    ? 1
                            : bytes == 0 ? ThreadCount()
                                         : std::clamp<std::int64_t>(kHeldObjectBytes / bytes, 1, ThreadCount());
  return held.workers < most;
}

RenderWorkers::Queued* RenderWorkers::Runnable(int worker) {
  const bool background = background_running_ < BackgroundLimit(ThreadCount());
  for (auto& queue : queues_) {
    if (&queue == &queues_.back() && !background) break;
    for (Queued& job : queue) {
      if (MayTake(worker, job)) return &job;
    }
  }
  return nullptr;
}

void RenderWorkers::WakeForWork() {
  // The worker that waited the shortest, and that already holds the job's document if one does.
  for (auto idle = idle_.rbegin(); idle != idle_.rend(); ++idle) {
    const Queued* job = Runnable(*idle);
    if (!job) continue;
    const auto holder =
        std::find_if(idle_.rbegin(), idle_.rend(), [&](int worker) { return held_[worker] == job->request.document; });
    const int chosen = holder != idle_.rend() && Runnable(*holder) == job ? *holder : *idle;
    std::erase(idle_, chosen);
    waiting_[chosen].woken = true;
    waiting_[chosen].wake.notify_one();
    return;
  }
}

void RenderWorkers::WakeAll() {
  for (const int worker : idle_) {
    waiting_[worker].woken = true;
    waiting_[worker].wake.notify_one();
  }
  idle_.clear();
}

void RenderWorkers::Hold(int worker, std::optional<DocumentId> document) {
  if (held_[worker] == document) return;
  if (const auto holding = held_[worker] ? holdings_.find(*held_[worker]) : holdings_.end();
      holding != holdings_.end() && --holding->second.workers == 0 && holding->second.closed) {
    holdings_.erase(holding);
  }
  held_[worker] = document;
  if (document) ++holdings_[*document].workers;
}

void RenderWorkers::Estimate(const Queued& job) {
  Holding& holding = holdings_[job.request.document];
  if (holding.estimate < 0) holding.estimate = job.request.source->object_bytes;
}

std::optional<RenderWorkers::Queued> RenderWorkers::Next(int worker, const std::atomic<bool>* loaded_closed) {
  std::unique_lock lock(mutex_);
  Queued* chosen = nullptr;
  const auto ready = [&] {
    if (loaded_closed && *loaded_closed) return true;
    chosen = Runnable(worker);
    return stopping_ || chosen;
  };
  Waiting& waiting = waiting_[worker];
  while (!ready()) {
    idle_.push_back(worker);
    waiting.woken = false;
    const auto woken = [&] { return waiting.woken; };
    if (!waiting.return_due) {
      waiting.wake.wait(lock, woken);
      continue;
    }
    if (waiting.wake.wait_for(lock, kRestBeforeReturningMemory, woken)) continue;
    std::erase(idle_, worker);
    waiting.return_due = false;
    lock.unlock();
    ReturnFreeMemory();
    lock.lock();
  }
  if (stopping_ || !chosen) return std::nullopt;
  auto& queue = queues_[static_cast<int>(chosen->request.priority)];
  const auto place = std::ranges::find_if(queue, [&](const Queued& job) { return &job == chosen; });
  Queued job = std::move(*place);
  queue.erase(place);
  if (job.request.priority == RenderPriority::kBackground) ++background_running_;
  ++running_;
  Hold(worker, job.request.document);
  WakeForWork();  // What is left may be for another.
  return job;
}

void RenderWorkers::Report(DocumentId document, std::int64_t object_bytes) {
  const std::scoped_lock lock(mutex_);
  if (const auto holding = holdings_.find(document); holding != holdings_.end()) {
    holding->second.object_bytes = std::max(holding->second.object_bytes, object_bytes);
  }
  WakeForWork();  // More workers may take the document now.
}

void RenderWorkers::Finish(int worker, const Queued& job, bool holds_document) {
  const std::scoped_lock lock(mutex_);
  --running_;
  waiting_[worker].return_due = true;  // The drawing has freed what it took.
  if (!holds_document) Hold(worker, std::nullopt);
  if (job.request.priority == RenderPriority::kBackground) --background_running_;
  WakeForWork();  // A thumbnail that waited for room may now be drawn.
}

void RenderWorkers::LetGo(int worker) {
  const std::scoped_lock lock(mutex_);
  Hold(worker, std::nullopt);
}

void RenderWorkers::Work(int index) {
  const StopSignalScope quitting(&quitting_);
  WorkerEngine engine(paths_);
  for (;;) {
    std::optional<Queued> job = Next(index, engine.LoadedClosed());
    if (engine.LetGoIfClosed()) LetGo(index);
    if (!job) {
      if (quitting_) return;
      continue;
    }
    const RenderRequest& request = job->request;
    engine.Apply(job->settings);
    switch (engine.Load(*request.source)) {
      case WorkerEngine::Loading::kHeld:
        break;
      case WorkerEngine::Loading::kLoaded:
        engine.Engine().CreateRenderer();  // Keeps the images that it decodes for the next parts of the same pages.
        engine.Engine().ShareContentReadings(readings_, request.source->serial);
        // What the page tree takes is known once a page is found, before anything is drawn.
        engine.Engine().SelectPage(request.image.page);
        Report(request.document, engine.Engine().LoadedObjectBytes());
        break;
      case WorkerEngine::Loading::kFailed:
        QMetaObject::invokeMethod(this, [this, serial = request.source->serial] { MarkUnloadable(serial); });
        break;
    }
    const StopSignalScope closing(request.source->closed.get());
    QImage picture = engine.HoldsDocument()
                         ? RenderPageArea(engine.Engine(), request.choice, request.image, request.area)
                         : QImage();
    if (engine.HoldsDocument()) Report(request.document, engine.Engine().LoadedObjectBytes());
    Finish(index, *job, engine.HoldsDocument());
    emit Rendered(job->ticket, picture);
  }
}

}  // namespace veldomark::app
