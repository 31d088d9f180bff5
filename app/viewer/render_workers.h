// Engines of their own on worker threads, which draw parts of pages from the documents' current snapshots, so that
// the window's engine stays on the main thread and every core renders what the user waits for.
#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/model/documents/document_id.h"
#include "app/model/documents/view_state.h"
#include "app/model/settings/app_paths.h"
#include "app/viewer/page_rendering.h"
#include "engine/api/shared_content_readings.h"

namespace veldomark::app {

struct Settings;
struct Workspace;

/// How soon a request is served: the page on screen first, thumbnails when nothing else waits.
enum class RenderPriority { kCurrentPage, kVisible, kBackground };

/// What a worker loads a document from: the bytes of one snapshot, and the password that opens them.
struct RenderSource {
  std::shared_ptr<const std::string> bytes;  ///< Every worker's engine reads these, without a copy of its own.
  std::u16string password;
  quint64 serial = 0;  ///< Differs for every snapshot handed out, so that a worker knows when to load anew.
  /// What the document's objects took in the window's engine when the snapshot was handed out; -1 when unknown.
  std::int64_t object_bytes = -1;
  /// Set once the document is closed, for every snapshot of it: work on it that is under way ends early.
  std::shared_ptr<const std::atomic<bool>> closed;
};

struct RenderRequest {
  DocumentId document;
  std::shared_ptr<const RenderSource> source;
  RenderChoice choice;
  PageImage image;
  QRect area;  ///< Of the image, in device pixels.
  RenderPriority priority = RenderPriority::kVisible;
};

class RenderWorkers : public QObject {
  Q_OBJECT

 public:
  /// `thread_count` workers, each with an engine set up as the window's is, again whenever the settings change.
  RenderWorkers(Workspace& workspace, int thread_count);
  ~RenderWorkers() override;

  int ThreadCount() const { return thread_count_; }

  /// The document's current snapshot, read once after each change. Null while the window's engine holds a state of
  /// the document that no snapshot has, or when a worker could not load it: such a document is drawn by the window.
  std::shared_ptr<const RenderSource> SourceOf(const TDocItem& document);

  /// Queues a request behind those of the same priority. Gives its ticket, which `Rendered` brings back.
  quint64 Submit(RenderRequest request);
  /// Takes back a request that no worker has begun; false when it is under way or done.
  bool Withdraw(quint64 ticket);

 signals:
  /// Queued to the main thread for every request that was not withdrawn. A null picture says that the worker could
  /// not load the document.
  void Rendered(quint64 ticket, const QImage& picture);

 private:
  struct Queued {
    quint64 ticket;
    RenderRequest request;
    std::shared_ptr<const Settings> settings;
  };
  struct Source {
    std::shared_ptr<const RenderSource> source;
    bool unloadable = false;
  };
  /// Ends the work under way on the document's snapshots, and forgets them.
  void Close(DocumentId document);

  /// The next job; none when the workers stop, or once `loaded_closed` (that of the document that the worker holds)
  /// is set, so that the worker lets the document go. A worker that has waited a moment with nothing to do, after a
  /// drawing has ended, gives the memory that the drawings freed back to the system.
  std::optional<Queued> Next(int worker, const std::atomic<bool>* loaded_closed);
  /// After the job, which may have left the worker without its document.
  void Finish(int worker, const Queued& job, bool holds_document);
  /// What the objects of the document take in the worker's engine, which bounds how many workers may hold it.
  void Report(DocumentId document, std::int64_t object_bytes);
  /// The worker let its document go.
  void LetGo(int worker);
  void Work(int index);

  // Under the lock:
  bool MayTake(int worker, const Queued& job) const;
  /// The first job, in order of priority, that the worker may take; null when none.
  Queued* Runnable(int worker);
  /// Wakes a waiting worker for the first job that one of them may take, if there is one.
  void WakeForWork();
  void WakeAll();
  void Hold(int worker, std::optional<DocumentId> document);
  /// Takes the window engine's word for what the job's document takes, until a worker's comes.
  void Estimate(const Queued& job);
  /// On the main thread, after a worker failed to load the source of this serial.
  void MarkUnloadable(quint64 serial);

  /// Drops what the workers share of a document's state once it is no longer the current one.
  void ForgetSource(DocumentId document);

  const AppPaths paths_;
  const int thread_count_;
  /// The long contents of the pages that the workers draw, cut into tokens once for each state of a document.
  SharedContentReadings readings_;
  std::map<DocumentId, Source> sources_;
  std::map<DocumentId, std::shared_ptr<std::atomic<bool>>> closed_;  ///< Of the documents that have had sources.
  quint64 last_serial_ = 0;
  quint64 last_ticket_ = 0;

  struct Waiting {
    std::condition_variable wake;
    bool woken = false;
    /// Set from the end of the worker's drawing until it next gives memory back: the top of a thread's heap, where a
    /// drawing's largest blocks are freed, goes back to the system only from that thread.
    bool return_due = false;
  };
  std::mutex mutex_;  // Guards what follows.
  /// One for each worker. A job goes to the worker that waited the shortest (the last of `idle_`), so that a few
  /// workers draw what a few at a time can, and only those build up the documents' objects, fonts and caches: the
  /// others join in when the work calls for them.
  std::vector<Waiting> waiting_;
  std::vector<int> idle_;
  struct Holding {
    int workers = 0;
    std::int64_t object_bytes = -1;  ///< The most that a worker's engine has said; -1 until one has.
    std::int64_t estimate = -1;      ///< What the window's engine said, for until then.
    bool closed = false;
  };
  std::map<DocumentId, Holding> holdings_;
  std::vector<std::optional<DocumentId>> held_;  ///< The document of each worker's engine.
  std::array<std::deque<Queued>, 3> queues_;     // One for each priority.
  std::shared_ptr<const Settings> settings_;
  int background_running_ = 0;
  int running_ = 0;
  bool stopping_ = false;
  std::atomic<bool> quitting_ = false;  ///< Ends the drawings under way when the workers go.

  std::vector<std::jthread> threads_;
};

}  // namespace veldomark::app
