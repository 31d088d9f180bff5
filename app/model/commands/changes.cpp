#include "app/model/commands/changes.h"

#include "app/model/commands/engine_error.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Compresses the content that the change may have written, and no other: an update holds what changed.
void CompressChangedContent(TZaltoPDF& engine, const DocumentChange& change) {
  if (change.everything) {
    engine.CompressContent();
    return;
  }
  for (const int page : change.pages) {
    if (engine.SelectPage(page) == 1) engine.CompressPage();
  }
}

/// What the engine would append to the bytes that it loaded, which are `loaded`; null when it cannot append to them.
/// The update alone is asked for, which costs what it holds; an empty one is told from a refusal by the whole file.
std::optional<std::string> UpdateAfterLoadedBytes(TZaltoPDF& engine, const ChangeHistory::State& loaded) {
  if (std::string update = engine.AppendToString(append_mode::kUpdateOnly); !update.empty()) return update;
  const std::string file = engine.AppendToString(append_mode::kWholeFile);
  if (file.empty() || std::ssize(file) < loaded.Size()) return std::nullopt;
  return file.substr(static_cast<std::size_t>(loaded.Size()));
}

/// The document's state as the engine holds it: the bytes that the engine loaded followed by an update, which holds
/// what has changed since it loaded them, when it can be one; else the whole file. Null when it cannot be stored.
/// The engine is not made to load the new state, which would lose what it holds beyond the file (the whole program of
/// a font that is embedded as a subset, which grows with what is shown): the next update holds this change again,
/// until an undo or a restore loads a snapshot.
ChangeHistory::StatePtr StoreState(Workspace& workspace, TDocItem& document, TZaltoPDF& engine,
                                   const DocumentChange& change) {
  const ChangeHistory& history = document.History();
  if (const ChangeHistory::StatePtr loaded = workspace.engine.LoadedState(document.Id())) {
    CompressChangedContent(engine, change);
    const std::optional<std::string> update = UpdateAfterLoadedBytes(engine, *loaded);
    // An update as large as the file, as after a repair, is worth less than the file itself; but only an update keeps
    // a signature.
    if (update && (document.State().is_signed || std::ssize(*update) < loaded->Size() / 2)) {
      return history.Store(loaded, *update);
    }
  }
  return history.Store(SerializeDocument(engine, document));
}

bool SaveDocInTmpStream(Workspace& workspace, TDocItem& document, ChangeHistory::StatePtr state, const QString& reason,
                        const DocumentChange& change = DocumentChange::Everything(), int merge_into = -1) {
  ChangeHistory& history = document.History();
  const DocumentState& snapshot = document.State();
  history.SetLimit(workspace.settings->ui.history_limit);
  const bool content_only = change.content_only;
  const auto pages = change.everything ? std::nullopt : std::optional(change.pages);
  const bool merged = merge_into >= 0 && merge_into == history.CurrentIndex() &&
                      history.ReplaceCurrent(state, reason, snapshot.access, snapshot.is_signed, content_only, pages);
  const bool stored = merged || history.Append(state, reason, snapshot.access, snapshot.is_signed, content_only, pages);
  workspace.engine.SetRecoverable(document, stored);
  return stored;
}

void ReportLostSnapshot(Workspace& workspace, const TDocItem& document) {
  workspace.prompts.Tell(Severity::kError,
                         Tr("Erreur rencontrée lors de la mémorisation du document \"%s\" !", document.Title()) + '\n' +
                             Tr("Impossible de créer un fichier temporaire."));
}

}  // namespace

std::string SerializeDocument(TZaltoPDF& engine, TDocItem& document) {
  constexpr int kLoadedBytesAndUpdate = append_mode::kWholeFile;
  if (document.State().is_signed) {
    if (std::string bytes = engine.AppendToString(kLoadedBytesAndUpdate); !bytes.empty()) return bytes;
    // No update crosses a change of protection. Appending later on would leave the old, unprotected bytes in the file.
    document.ChangeState([](DocumentState& state) { state.is_signed = false; });
  }
  engine.CompressContent();
  return engine.SaveToString();
}

TDocItem& RegisterDocument(Workspace& workspace, const EngineScope& engine, DocumentState state,
                           std::string_view source) {
  auto item = std::make_unique<TDocItem>(workspace.engine, std::move(state));
  workspace.engine.Adopt(*item);
  ChangeHistory::StatePtr first = item->History().Store(source.empty() ? SerializeDocument(*engine, *item) : source);
  // The engine loaded the source itself. A document just made in memory holds nothing beyond its file yet: it is loaded
  // from its first snapshot when next used, so that its changes are updates too.
  if (source.empty()) {
    workspace.engine.ReloadLater(*item);
  } else {
    workspace.engine.SetLoadedState(*item, first);
  }
  const bool stored = SaveDocInTmpStream(workspace, *item, std::move(first), Tr("Initial"));
  TDocItem& document = workspace.documents.Add(std::move(item));
  if (!stored) ReportLostSnapshot(workspace, document);
  return document;
}

bool UpdateDocument(Workspace& workspace, TDocItem& document, const QString& reason, const DocumentChange& change,
                    int merge_into) {
  const EngineScope engine(document);
  const bool stored =
      engine && SaveDocInTmpStream(workspace, document, StoreState(workspace, document, *engine, change), reason,
                                   change, merge_into);
  document.ChangeState([](DocumentState& state) { state.modified = true; });
  document.NotifyChanged(change);
  if (!stored) ReportLostSnapshot(workspace, document);
  return stored;
}

namespace {

/// What became of the document between two snapshots: everything, unless they are one step apart, which touched only
/// some pages, or only the pages' content.
DocumentChange ChangeBetween(const ChangeHistory& history, int from, int to) {
  const auto step = [&](int child, int parent) -> const Snapshot* {
    if (!history.Holds(child)) return nullptr;
    const Snapshot& snapshot = history.Snapshots()[static_cast<std::size_t>(child)];
    return snapshot.previous == parent ? &snapshot : nullptr;
  };
  const Snapshot* between = from == to ? nullptr : step(from, to) ? step(from, to) : step(to, from);
  if (between && between->pages) return {.pages = *between->pages, .content_only = between->content_only};
  DocumentChange change = DocumentChange::Everything();
  change.content_only = between && between->content_only;
  return change;
}

}  // namespace

bool LoadFromTempStream(Workspace& workspace, TDocItem& document, int index) {
  const DocumentChange change = ChangeBetween(document.History(), document.History().CurrentIndex(), index);
  if (const int error_code = workspace.engine.LoadSnapshot(document, index)) {
    ReportEngineError(workspace.prompts,
                      Tr("Erreur rencontrée lors de l'ouverture du document \"%s\" !", document.Title()), error_code);
    return false;
  }
  document.History().SetCurrentIndex(index);
  document.ChangeState([&](DocumentState& state) {
    const Snapshot& snapshot = document.History().Snapshots()[index];
    state.access = snapshot.access;
    state.is_signed = snapshot.is_signed;
    state.modified = true;
  });
  document.NotifyChanged(change);
  return true;
}

namespace {

/// The snapshot that the current one was taken after; -1 when there is none, or it has been dropped.
int PreviousSnapshot(const TDocItem& document) {
  const ChangeHistory& history = document.History();
  const int current = history.CurrentIndex();
  const int previous = current >= 0 ? history.Snapshots()[static_cast<std::size_t>(current)].previous : -1;
  return history.Holds(previous) ? previous : -1;
}

}  // namespace

bool CanUndo(const TDocItem& document) { return PreviousSnapshot(document) >= 0; }

bool Undo(Workspace& workspace, TDocItem& document) {
  return CanUndo(document) && LoadFromTempStream(workspace, document, PreviousSnapshot(document));
}

namespace {

/// The newest snapshot whose previous one is the current; -1 when there is none.
int NextSnapshot(const TDocItem& document) {
  const ChangeHistory& history = document.History();
  const std::vector<Snapshot>& snapshots = history.Snapshots();
  for (int i = std::ssize(snapshots) - 1; i > history.CurrentIndex(); --i) {
    if (snapshots[static_cast<std::size_t>(i)].previous == history.CurrentIndex() && history.Holds(i)) return i;
  }
  return -1;
}

}  // namespace

bool CanRedo(const TDocItem& document) { return document.History().CurrentIndex() >= 0 && NextSnapshot(document) > 0; }

bool Redo(Workspace& workspace, TDocItem& document) {
  const int next = NextSnapshot(document);
  return next > 0 && LoadFromTempStream(workspace, document, next);
}

void ReportEngineError(Prompts& prompts, const QString& text, int error_code, const QString& detail) {
  QString message = text + '\n' + Tr("Message : %d", error_code);
  for (const QString& reason : {EngineErrorText(error_code), detail}) {
    if (!reason.isEmpty()) message += '\n' + reason;
  }
  prompts.Tell(Severity::kError, message);
}

}  // namespace veldomark::app
