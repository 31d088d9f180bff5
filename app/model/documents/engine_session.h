// The application's one engine, and the guard through which a document is reached in it.
#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "app/model/documents/change_history.h"
#include "app/model/documents/document_id.h"
#include "app/model/settings/app_paths.h"
#include "app/model/util/units.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class EngineScope;
class SettingsStore;
class TDocItem;

/// Alone knows which documents are loaded. In speed mode all of them stay so; otherwise only the one that was used last
/// does, and the others come back from their current snapshots.
class EngineSession : public QObject {
 public:
  EngineSession(SettingsStore& settings, AppPaths paths);
  ~EngineSession() override;

  const QString& TempFolder() const { return paths_.temp_folder; }

  /// The engine's selected document, just loaded or made, becomes that of `document`.
  void Adopt(const TDocItem& document);
  /// Loads a snapshot in place of what the engine holds of the document. Gives the engine's error code, or 0; on
  /// failure nothing changes.
  int LoadSnapshot(const TDocItem& document, int index);
  /// While no snapshot holds the document's state, it must not be unloaded.
  void SetRecoverable(const TDocItem& document, bool recoverable);
  /// True unless the engine holds a state of the document that its current snapshot lacks.
  bool Recoverable(DocumentId id) const;
  /// Whether the engine holds the document, so that a scope over it loads nothing.
  bool IsLoaded(DocumentId id) const { return loaded_.contains(id); }
  void Release(DocumentId id);

  /// The state whose bytes the engine loaded the document from, which an update of the document follows. Null when it
  /// is not loaded, or was made in memory.
  ChangeHistory::StatePtr LoadedState(DocumentId id) const;
  void SetLoadedState(const TDocItem& document, ChangeHistory::StatePtr state);
  /// Once no scope uses it, the document is unloaded, to come back from its current snapshot when it is next used:
  /// for a document made in memory, whose changes can then be updates of that snapshot.
  void ReloadLater(const TDocItem& document);

 private:
  friend class EngineScope;

  struct Loaded {
    int file_id = 0;
    bool recoverable = false;
    ChangeHistory::StatePtr state;
    bool reload = false;
  };

  /// Loads the document if need be. Gives the engine's error code, or 0.
  int Select(const TDocItem& document);
  /// When the outermost scope ends: unloads what is to be loaded anew, and all but `id` unless in speed mode.
  void UnloadAllBut(DocumentId id);

  SettingsStore& settings_;
  AppPaths paths_;
  std::unique_ptr<TZaltoPDF> engine_;
  std::map<DocumentId, Loaded> loaded_;
  EngineScope* innermost_ = nullptr;
  int file_with_renderer_ = 0;
};

/// Makes a document current in the engine, in points from the bottom-left corner. At its end, the enclosing scope finds
/// its own document, page, unit and origin as it left them, so painting may happen in the middle of a command.
/// Engine IDs (of fonts, bookmarks, ...) are good only inside the scope that got them.
class EngineScope {
 public:
  /// Test the scope before using it: loading can fail.
  explicit EngineScope(const TDocItem& document);
  /// For loading or making a document that is not in the list yet.
  explicit EngineScope(EngineSession& session);
  ~EngineScope();
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;

  explicit operator bool() const { return error_code_ == 0; }
  int ErrorCode() const { return error_code_; }

  TZaltoPDF& operator*() const { return *session_.engine_; }
  TZaltoPDF* operator->() const { return session_.engine_.get(); }

  /// Use this rather than SetMeasurementUnits, which an inner scope could not undo.
  void SetUnit(Unit unit);
  /// Lets the engine keep the images that it decodes for this document, and for no other.
  void KeepDecodedImages() const;

 private:
  struct Selection {
    int file_id = 0;
    int page = 0;
    int origin = 0;
  };

  Selection CurrentSelection() const;
  void Restore(const Selection& selection);

  EngineSession& session_;
  EngineScope* outer_;
  Selection outer_selection_;
  /// How the document was found, when it is not the enclosing scope's: one further out may be using it.
  Selection own_selection_;
  DocumentId document_{};
  Unit unit_ = Unit::kPoints;
  int error_code_ = 0;
};

}  // namespace veldomark::app
