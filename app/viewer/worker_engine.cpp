/*
 * Keeps one worker's engine set up with the latest settings and holding at most one document,
 * which is replaced only when another serial is asked for.
 */
#include "app/viewer/worker_engine.h"

#include "app/model/documents/engine_setup.h"
#include "platform/system/heap.h"

namespace veldomark::app {

void WorkerEngine::Apply(const std::shared_ptr<const Settings>& settings) {
  // Compares pointers, not contents: an equal copy of the settings still sets the engine up again.
  if (settings == applied_) return;
  applied_ = settings;
  SetupPDFLibrary(engine_, *applied_, paths_);
}

bool WorkerEngine::LetGoIfClosed() {
  if (!loaded_closed_ || !*loaded_closed_) return false;
  Unload();
  ReturnFreeMemory();
  return true;
}

WorkerEngine::Loading WorkerEngine::Load(const RenderSource& source) {
  if (source.serial == loaded_serial_) return Loading::kHeld;
  Unload();
  // Recorded before loading, so a failing source is not tried twice: if serial 7 fails, asking for
  // 7 again gives kHeld while file_id_ stays 0.
  loaded_serial_ = source.serial;
  loaded_closed_ = source.closed;
  if (engine_.LoadFromSharedString(source.bytes, source.password) != 1) return Loading::kFailed;
  file_id_ = engine_.SelectedDocument();
  SetupDocument(engine_);
  return Loading::kLoaded;
}

void WorkerEngine::Unload() {
  if (file_id_ != 0) engine_.RemoveDocument(file_id_);
  file_id_ = 0;
  // Zero stands for no document, so a source's serial must not be 0, or Load would answer kHeld.
  loaded_serial_ = 0;
  loaded_closed_.reset();
}

}  // namespace veldomark::app
