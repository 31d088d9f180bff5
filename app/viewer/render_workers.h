// Engines of their own on worker threads, which draw parts of pages from the documents' current snapshots, so that
// the window's engine stays on the main thread and every core renders what the user waits for.
#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <atomic>
#include <condition_variable>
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
  /// is set, so that the worker lets the document go.
  std::optional<Queued> Next(const std::atomic<bool>* loaded_closed);
  void Finish(const Queued& job);
  void Work();
  /// On the main thread, after a worker failed to load the source of this serial.
  void MarkUnloadable(quint64 serial);

  const AppPaths paths_;
  const int thread_count_;
  std::map<DocumentId, Source> sources_;
  std::map<DocumentId, std::shared_ptr<std::atomic<bool>>> closed_;  ///< Of the documents that have had sources.
  quint64 last_serial_ = 0;
  quint64 last_ticket_ = 0;

  std::mutex mutex_;  // Guards what follows.
  std::condition_variable wake_;
  std::array<std::deque<Queued>, 3> queues_;  // One for each priority.
  std::shared_ptr<const Settings> settings_;
  int background_running_ = 0;
  bool stopping_ = false;
  std::atomic<bool> quitting_ = false;  ///< Ends the drawings under way when the workers go.

  std::vector<std::jthread> threads_;
};

}  // namespace veldomark::app
