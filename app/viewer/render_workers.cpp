#include "app/viewer/render_workers.h"

#include "app/model/documents/doc_item.h"
#include "app/model/documents/docs_list.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/formats/stored_password.h"
#include "app/model/util/text.h"
#include "app/model/workspace.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Thumbnails leave the other workers free for the page that the user turns to next.
int BackgroundLimit(int thread_count) { return std::max(1, thread_count / 2); }

}  // namespace

RenderWorkers::RenderWorkers(Workspace& workspace, int thread_count)
    : paths_(workspace.paths),
      thread_count_(std::max(thread_count, 1)),
      settings_(std::make_shared<const Settings>(*workspace.settings)) {
  const auto forget = [this](const TDocItem& document) { sources_.erase(document.Id()); };
  connect(&workspace.documents, &TDocsList::ContentChanged, this, forget);
  connect(&workspace.documents, &TDocsList::Removed, this, forget);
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
    for (auto& queue : queues_) queue.clear();
  }
  wake_.notify_all();
  threads_.clear();  // Joins them, each after the page that it is drawing.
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
  kept.source = std::make_shared<const RenderSource>(std::move(*bytes), ToWide(password), ++last_serial_);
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

std::optional<RenderWorkers::Queued> RenderWorkers::Next() {
  std::unique_lock lock(mutex_);
  std::deque<Queued>* chosen = nullptr;
  wake_.wait(lock, [&] {
    const bool background = background_running_ < BackgroundLimit(ThreadCount());
    for (auto& queue : queues_) {
      if (!queue.empty() && (background || &queue != &queues_.back())) {
        chosen = &queue;
        break;
      }
    }
    return stopping_ || chosen;
  });
  if (stopping_) return std::nullopt;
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
  THalvikPDFLibrary1511 engine;
  std::shared_ptr<const Settings> applied;
  quint64 loaded_serial = 0;
  int file_id = 0;
  while (std::optional<Queued> job = Next()) {
    const RenderRequest& request = job->request;
    if (job->settings != applied) {
      applied = job->settings;
      SetupPDFLibrary(engine, *applied, paths_);
    }
    // One document at a time, so that a worker holds no more than the window's engine does.
    if (request.source->serial != loaded_serial) {
      if (file_id != 0) engine.RemoveDocument(file_id);
      file_id = 0;
      loaded_serial = request.source->serial;
      if (engine.LoadFromString(request.source->bytes, request.source->password) == 1) {
        file_id = engine.SelectedDocument();
        SetupDocument(engine);
        engine.CreateRenderer();  // Keeps the images that it decodes for the next parts of the same pages.
      } else {
        QMetaObject::invokeMethod(this, [this, serial = loaded_serial] { MarkUnloadable(serial); });
      }
    }
    QImage picture = file_id != 0 ? RenderPageArea(engine, request.choice, request.image, request.area) : QImage();
    Finish(*job);
    emit Rendered(job->ticket, picture);
  }
}

}  // namespace veldomark::app
