#include "app/viewer/render_workers.h"

#include "app/model/documents/doc_item.h"
#include "app/model/documents/docs_list.h"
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

}  // namespace

RenderWorkers::RenderWorkers(Workspace& workspace, int thread_count)
    : paths_(workspace.paths),
      thread_count_(std::max(thread_count, 1)),
      settings_(std::make_shared<const Settings>(*workspace.settings)) {
  connect(&workspace.documents, &TDocsList::ContentChanged, this,
          [this](const TDocItem& document) { sources_.erase(document.Id()); });
  connect(&workspace.documents, &TDocsList::Removed, this, [this](const TDocItem& document) { Close(document.Id()); });
  connect(&workspace.settings, &SettingsStore::Changed, this, [this, &workspace](const Settings& before) {
    if (before.render == workspace.settings->render) return;
    const std::scoped_lock lock(mutex_);
    settings_ = std::make_shared<const Settings>(*workspace.settings);
  });
  for (int i = 0; i < thread_count_; ++i) threads_.emplace_back([this] { Work(); });
}

RenderWorkers::~RenderWorkers() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    quitting_ = true;
    for (auto& queue : queues_) queue.clear();
  }
  wake_.notify_all();
  threads_.clear();  // Joins them, each soon after it notices.
}

void RenderWorkers::Close(DocumentId document) {
  sources_.erase(document);
  if (const auto node = closed_.extract(document)) {
    {
      const std::scoped_lock lock(mutex_);  // A worker that waits sees the flag when it wakes.
      *node.mapped() = true;
    }
    wake_.notify_all();
  }
}

std::shared_ptr<const RenderSource> RenderWorkers::SourceOf(const TDocItem& document) {
  if (!document.Session().Recoverable(document.Id())) return nullptr;
  Source& kept = sources_[document.Id()];
  if (kept.source || kept.unloadable) return kept.source;
  const ChangeHistory& history = document.History();
  std::optional<std::string> bytes = history.Read(history.CurrentIndex());
  if (!bytes) {
    kept.unloadable = true;
    return nullptr;
  }
  const Snapshot& snapshot = history.Snapshots()[history.CurrentIndex()];
  const QString password = DecryptStoredPassword(snapshot.access.password, settings_->password_key);
  auto& closed = closed_[document.Id()];
  if (!closed) closed = std::make_shared<std::atomic<bool>>(false);
  kept.source = std::make_shared<const RenderSource>(std::make_shared<const std::string>(std::move(*bytes)),
                                                     ToWide(password), ++last_serial_, closed);
  return kept.source;
}

void RenderWorkers::MarkUnloadable(quint64 serial) {
  for (auto& [id, kept] : sources_) {
    if (kept.source && kept.source->serial == serial) kept = {.unloadable = true};
  }
}

quint64 RenderWorkers::Submit(RenderRequest request) {
  const quint64 ticket = ++last_ticket_;
  {
    const std::scoped_lock lock(mutex_);
    queues_[static_cast<int>(request.priority)].push_back({ticket, std::move(request), settings_});
  }
  wake_.notify_one();
  return ticket;
}

bool RenderWorkers::Withdraw(quint64 ticket) {
  const std::scoped_lock lock(mutex_);
  for (auto& queue : queues_) {
    if (std::erase_if(queue, [&](const Queued& job) { return job.ticket == ticket; }) > 0) return true;
  }
  return false;
}

std::optional<RenderWorkers::Queued> RenderWorkers::Next(const std::atomic<bool>* loaded_closed) {
  std::unique_lock lock(mutex_);
  std::deque<Queued>* chosen = nullptr;
  wake_.wait(lock, [&] {
    if (loaded_closed && *loaded_closed) return true;
    const bool background = background_running_ < BackgroundLimit(ThreadCount());
    for (auto& queue : queues_) {
      if (!queue.empty() && (background || &queue != &queues_.back())) {
        chosen = &queue;
        break;
      }
    }
    return stopping_ || chosen;
  });
  if (stopping_ || !chosen) return std::nullopt;
  Queued job = std::move(chosen->front());
  chosen->pop_front();
  if (job.request.priority == RenderPriority::kBackground) ++background_running_;
  return job;
}

void RenderWorkers::Finish(const Queued& job) {
  if (job.request.priority != RenderPriority::kBackground) return;
  {
    const std::scoped_lock lock(mutex_);
    --background_running_;
  }
  wake_.notify_one();
}

void RenderWorkers::Work() {
  const StopSignalScope quitting(&quitting_);
  WorkerEngine worker(paths_);
  for (;;) {
    std::optional<Queued> job = Next(worker.LoadedClosed());
    worker.LetGoIfClosed();
    if (!job) {
      if (quitting_) return;
      continue;
    }
    const RenderRequest& request = job->request;
    worker.Apply(job->settings);
    switch (worker.Load(*request.source)) {
      case WorkerEngine::Loading::kHeld:
        break;
      case WorkerEngine::Loading::kLoaded:
        worker.Engine().CreateRenderer();  // Keeps the images that it decodes for the next parts of the same pages.
        break;
      case WorkerEngine::Loading::kFailed:
        QMetaObject::invokeMethod(this, [this, serial = request.source->serial] { MarkUnloadable(serial); });
        break;
    }
    const StopSignalScope closing(request.source->closed.get());
    QImage picture = worker.HoldsDocument()
                         ? RenderPageArea(worker.Engine(), request.choice, request.image, request.area)
                         : QImage();
    Finish(*job);
    emit Rendered(job->ticket, picture);
  }
}

}  // namespace veldomark::app
