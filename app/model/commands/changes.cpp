#include "app/model/commands/changes.h"

#include "app/model/commands/engine_error.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

bool SaveDocInTmpStream(Workspace& workspace, TDocItem& document, std::string_view bytes, const QString& reason,
                        int merge_into = -1) {
  ChangeHistory& history = document.History();
  const DocumentState& state = document.State();
  const bool merged = merge_into >= 0 && merge_into == history.CurrentIndex() &&
                      history.ReplaceCurrent(bytes, reason, state.access, state.is_signed);
  const bool stored = merged || history.Append(bytes, reason, state.access, state.is_signed);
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
  const std::string written = source.empty() ? SerializeDocument(*engine, *item) : std::string();
  const bool stored = SaveDocInTmpStream(workspace, *item, source.empty() ? written : source, Tr("Initial"));
  TDocItem& document = workspace.documents.Add(std::move(item));
  if (!stored) ReportLostSnapshot(workspace, document);
  return document;
}

bool UpdateDocument(Workspace& workspace, TDocItem& document, const QString& reason, const DocumentChange& change,
                    int merge_into) {
  const EngineScope engine(document);
  const bool stored =
      engine && SaveDocInTmpStream(workspace, document, SerializeDocument(*engine, document), reason, merge_into);
  document.ChangeState([](DocumentState& state) { state.modified = true; });
  document.NotifyChanged(change);
  if (!stored) ReportLostSnapshot(workspace, document);
  return stored;
}

bool LoadFromTempStream(Workspace& workspace, TDocItem& document, int index) {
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
  document.NotifyChanged(DocumentChange::Everything());
  return true;
}

bool CanUndo(const TDocItem& document) { return document.History().CurrentIndex() > 0; }

bool Undo(Workspace& workspace, TDocItem& document) {
  const ChangeHistory& history = document.History();
  return CanUndo(document) &&
         LoadFromTempStream(workspace, document, history.Snapshots()[history.CurrentIndex()].previous);
}

namespace {

/// The newest snapshot whose previous one is the current; -1 when there is none.
int NextSnapshot(const TDocItem& document) {
  const ChangeHistory& history = document.History();
  const std::vector<Snapshot>& snapshots = history.Snapshots();
  for (int i = std::ssize(snapshots) - 1; i > history.CurrentIndex(); --i) {
    if (snapshots[static_cast<std::size_t>(i)].previous == history.CurrentIndex()) return i;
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
