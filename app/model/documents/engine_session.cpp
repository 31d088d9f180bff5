/*
 * Shares one engine between the open documents, with a map from document to engine file that tells
 * which are loaded. A scope notes the engine's selection, then selects its document or loads the
 * current snapshot; a nested one puts the selection back when it ends. Scopes are chained through
 * innermost_, so they must end in the reverse order of their making. Only the end of the outermost
 * one unloads documents in bulk, and it leaves those that are not recoverable.
 */
#include "app/model/documents/engine_session.h"

#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/formats/stored_password.h"
#include "app/model/settings/settings_store.h"
#include "app/model/util/text.h"
#include "engine/api/error_code.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

EngineSession::EngineSession(SettingsStore& settings, AppPaths paths)
    : settings_(settings), paths_(std::move(paths)), engine_(std::make_unique<THalvikPDFLibrary1511>()) {
  SetupPDFLibrary(*engine_, *settings_, paths_);
  connect(&settings_, &SettingsStore::Changed, this, [this](const Settings& before) {
    // The temporary scope lasts until the call returns; a scope around it then gets back its unit,
    // which SetupPDFLibrary overwrites.
    if (before.render != settings_->render) SetupPDFLibrary(*EngineScope(*this), *settings_, paths_);
  });
}

EngineSession::~EngineSession() = default;

void EngineSession::Adopt(const TDocItem& document) {
  const int file_id = engine_->SelectedDocument();
  Release(document.Id());
  // The new entry starts as not recoverable and without a state, so UnloadAllBut passes over the
  // document until SetRecoverable allows it.
  loaded_[document.Id()] = {file_id};
  SetupDocument(*engine_);
}

int EngineSession::LoadSnapshot(const TDocItem& document, int index) {
  constexpr int kUnreadable = static_cast<int>(ErrorCode::kCannotReadInput);
  // A snapshot built on many updates is read from as many files, and keeps all of them: once its bytes are read
  // anyway, they become a file of their own.
  constexpr int kMostPieces = 32;
  const ChangeHistory& history = document.History();
  ChangeHistory::StatePtr state = history.StateOf(index);
  std::optional<std::string> bytes = state ? state->Read() : std::nullopt;
  if (!bytes) return kUnreadable;
  if (state->Pieces() > kMostPieces) {
    if (ChangeHistory::StatePtr whole = history.Store(*bytes)) {
      history.ReplaceState(index, whole);
      state = std::move(whole);
    }
  }
  const QString password = DecryptStoredPassword(history.Snapshots()[index].access.password, settings_->password_key);
  // The maximum keeps a failed load from being reported as 0. The old entry is still in place
  // here, as Adopt replaces it only after a successful load.
  if (engine_->LoadFromString(std::move(*bytes), ToWide(password)) != 1)
    return std::max(engine_->LastErrorCode(), kUnreadable);
  Adopt(document);
  // Must follow Adopt, whose fresh entry has dropped both values.
  SetRecoverable(document, true);
  SetLoadedState(document, std::move(state));
  return 0;
}

void EngineSession::SetRecoverable(const TDocItem& document, bool recoverable) {
  if (const auto found = loaded_.find(document.Id()); found != loaded_.end()) found->second.recoverable = recoverable;
}

bool EngineSession::Recoverable(DocumentId id) const {
  const auto found = loaded_.find(id);
  return found == loaded_.end() || found->second.recoverable;
}

ChangeHistory::StatePtr EngineSession::LoadedState(DocumentId id) const {
  const auto found = loaded_.find(id);
  return found == loaded_.end() ? nullptr : found->second.state;
}

void EngineSession::SetLoadedState(const TDocItem& document, ChangeHistory::StatePtr state) {
  if (const auto found = loaded_.find(document.Id()); found != loaded_.end()) found->second.state = std::move(state);
}

void EngineSession::ReloadLater(const TDocItem& document) {
  if (const auto found = loaded_.find(document.Id()); found != loaded_.end()) found->second.reload = true;
}

void EngineSession::Release(DocumentId id) {
  if (const auto entry = loaded_.extract(id)) engine_->RemoveDocument(entry.mapped().file_id);
}

int EngineSession::Select(const TDocItem& document) {
  const auto found = loaded_.find(document.Id());
  if (found == loaded_.end()) return LoadSnapshot(document, document.History().CurrentIndex());
  // Selecting it again would lose the selected font and image.
  if (engine_->SelectedDocument() != found->second.file_id) engine_->SelectDocument(found->second.file_id);
  return 0;
}

void EngineSession::UnloadAllBut(DocumentId id) {
  DocumentIds unneeded;
  for (const auto& [other, state] : loaded_) {
    // With speed mode off, each recoverable document other than id goes; one marked for reload
    // goes in either mode, even when it is id.
    if (state.recoverable && (state.reload || (other != id && !settings_->ui.speed_mode))) unneeded.push_back(other);
  }
  // Release erases from loaded_, which the loop above walks, hence the second pass.
  for (const DocumentId other : unneeded) Release(other);
}

EngineScope::EngineScope(EngineSession& session)
    : session_(session), outer_(std::exchange(session.innermost_, this)), outer_selection_(CurrentSelection()) {}

EngineScope::EngineScope(const TDocItem& document) : EngineScope(document.Session()) {
  document_ = document.Id();
  error_code_ = session_.Select(document);
  if (error_code_ != 0) return;
  own_selection_ = CurrentSelection();
  SetUnit(Unit::kPoints);
  (*this)->SetOrigin(origin::kBottomLeft);
}

EngineScope::~EngineScope() {
  session_.innermost_ = outer_;
  if (!outer_) {
    session_.UnloadAllBut(document_);
    return;
  }
  // Say the outer scope is on page 3 of one document and this one found another on page 5: the
  // second goes back to page 5 first, then the outer document is selected at page 3. The reverse
  // order would leave the wrong document selected.
  Restore(own_selection_);
  Restore(outer_selection_);
  outer_->SetUnit(outer_->unit_);
}

void EngineScope::SetUnit(Unit unit) {
  unit_ = unit;
  (*this)->SetMeasurementUnits(static_cast<int>(unit));
}

void EngineScope::KeepDecodedImages() const {
  TZaltoPDF& engine = **this;
  const int file_id = engine.SelectedDocument(), former = std::exchange(session_.file_with_renderer_, file_id);
  if (former == file_id) return;
  // The renderer calls act on the selected document, so the former one is selected to drop its
  // renderer, and this one again before CreateRenderer.
  if (engine.SelectDocument(former) == 1) {
    engine.DestroyRenderer();
    engine.SelectDocument(file_id);
  }
  engine.CreateRenderer();
}

EngineScope::Selection EngineScope::CurrentSelection() const {
  return {(*this)->SelectedDocument(), (*this)->SelectedPage(), (*this)->GetOrigin()};
}

void EngineScope::Restore(const Selection& selection) {
  TZaltoPDF& engine = **this;
  // Without its document, a saved page or origin would be applied to another one, so both are
  // dropped.
  if (engine.SelectedDocument() != selection.file_id && engine.SelectDocument(selection.file_id) != 1) return;
  if (engine.SelectedPage() != selection.page) engine.SelectPage(selection.page);
  engine.SetOrigin(selection.origin);
}

}  // namespace veldomark::app
