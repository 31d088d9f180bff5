#pragma once

#include <atomic>
#include <memory>

#include "app/model/settings/settings.h"
#include "app/viewer/render_workers.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

struct AppPaths;

/// A worker thread's own engine, set up as the window's is, holding one document at a time: the one of the last
/// source it was asked to load, so that a worker holds no more than the window's engine does.
class WorkerEngine {
 public:
  explicit WorkerEngine(const AppPaths& paths) : paths_(paths) {}
  WorkerEngine(const WorkerEngine&) = delete;
  WorkerEngine& operator=(const WorkerEngine&) = delete;
  ~WorkerEngine() { Unload(); }

  THalvikPDFLibrary1511& Engine() { return engine_; }
  /// The closed flag of the document held; null when none is.
  const std::atomic<bool>* LoadedClosed() const { return loaded_closed_.get(); }
  bool HoldsDocument() const { return file_id_ != 0; }

  /// Sets the engine up again when the settings are others than those it was set up with.
  void Apply(const std::shared_ptr<const Settings>& settings);
  /// Lets go of the document held once it is closed, and gives the memory that it took back to the system. True when
  /// it did.
  bool LetGoIfClosed();
  enum class Loading { kHeld, kLoaded, kFailed };
  /// Loads the source's document unless its snapshot is the one held (or failed to load last time): kHeld then.
  Loading Load(const RenderSource& source);
  /// Lets go of the document held, so that the next source is loaded afresh.
  void Unload();

 private:
  const AppPaths& paths_;
  THalvikPDFLibrary1511 engine_;
  std::shared_ptr<const Settings> applied_;
  quint64 loaded_serial_ = 0;
  std::shared_ptr<const std::atomic<bool>> loaded_closed_;
  int file_id_ = 0;
};

}  // namespace veldomark::app
