#include "app/tools/batch/batch_document_list.h"

#include <QFileInfo>
#include <algorithm>

#include "app/model/documents/engine_setup.h"
#include "app/model/formats/stored_password.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/tools/batch/batch_results.h"
#include "engine/api/error_code.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The answer of CheckPassword to the user password alone.
constexpr int kUserPasswordOnly = 1;
// Errors of LoadFromFile that a password may cure.
constexpr int kWrongPassword = static_cast<int>(ErrorCode::kWrongPassword);
constexpr int kUnreadable = static_cast<int>(ErrorCode::kCannotReadInput);

bool Allowed(TZaltoPDF& engine, int item) { return engine.SecurityInfo(item) == security_answer::kAllowed; }

}  // namespace

BatchPurpose SigningPurpose() {
  return {[](TZaltoPDF& engine) {
            return Allowed(engine, security_item::kChanging) && Allowed(engine, security_item::kAnnotating);
          },
          Tr("ne permettent pas l'ajout d'une signature !")};
}

BatchPurpose OptimisingPurpose() {
  return {[](TZaltoPDF& engine) { return Allowed(engine, security_item::kChanging); },
          Tr("ne permettent pas l'optimisation Web !")};
}

BatchDocumentList::BatchDocumentList(Workspace& workspace, BatchPurpose purpose)
    : workspace_(workspace), purpose_(std::move(purpose)), engine_(std::make_unique<TZaltoPDF>()) {
  SetupPDFLibrary(*engine_, *workspace_.settings, workspace_.paths);
}

BatchDocumentList::~BatchDocumentList() = default;

bool BatchDocumentList::AskAndAdd() {
  const QStringList paths = workspace_.prompts.AskFilesToOpen({
      .title = Tr("Ajouter des documents PDF"),
      .filter = Tr("[PDF] Portable Document Format (*.pdf)|*.PDF"),
      .folder = workspace_.settings.LastFolder(FolderPurpose::kDocuments),
      .multiple = true,
  });
  if (paths.isEmpty()) return false;
  workspace_.settings.SetLastFolder(FolderPurpose::kDocuments, QFileInfo(paths.first()).absolutePath());
  Add(paths);
  return true;
}

void BatchDocumentList::Add(const QStringList& paths) {
  ProgressScope progress(workspace_.progress,
                         {Icon("open"), Tr("Documents"), Tr("Ajout des documents sélectionnés"), true});
  for (int i = 0; i < paths.size(); ++i) {
    const QString& path = paths[i];
    if (std::ranges::any_of(rows_, [&](const BatchRow& row) { return row.path == path; })) {
      workspace_.prompts.Tell(Severity::kWarning, Tr("Le document \"%s\" est déjà présent dans la liste !", path));
    } else {
      progress.Say(
          Tr("Lecture du document \"%s\" en cours (%d/%d) ...", QFileInfo(path).fileName(), i + 1, paths.size()));
      if (const auto error_code = Check(path)) {
        workspace_.prompts.Tell(Severity::kError,
                                Tr("Erreur rencontrée lors de l'ouverture du document \"%s\" !", path) + '\n' +
                                    Tr("Message : %d", *error_code));
      }
    }
    if (!progress.Advance(i + 1, paths.size())) break;
  }
}

std::optional<int> BatchDocumentList::Check(const QString& path) {
  QString password;
  int first_error = 0;
  if (!Open(path, password)) {
    first_error = engine_->LastErrorCode();
    if (first_error != kWrongPassword && first_error != kUnreadable) return first_error;
    if (!AskPassword(path, password)) return first_error;
  }
  if (!Allows(password)) {
    Close();
    workspace_.prompts.Tell(Severity::kError, Tr("Les sécurités mises en place dans le document \"%s\"", path) + '\n' +
                                                  purpose_.refusal + '\n' +
                                                  Tr("Veuillez saisir le mot de passe propriétaire ..."));
    if (!AskPassword(path, password)) return first_error;
    if (!Allows(password)) {
      Close();
      return engine_->LastErrorCode();
    }
  }
  Close();
  const QString stored =
      password.isEmpty() ? QString() : EncryptStoredPassword(password, workspace_.settings->password_key);
  rows_.push_back({path, stored, RowState::kPending, UnprocessedText()});
  return std::nullopt;
}

bool BatchDocumentList::Open(const QString& path, const QString& password) {
  return engine_->LoadFromFile(ToWide(path), ToWide(password)) > 0;
}

void BatchDocumentList::Close() { engine_->RemoveDocument(engine_->SelectedDocument()); }

bool BatchDocumentList::AskPassword(const QString& path, QString& password) {
  const auto typed = workspace_.prompts.AskPassword({
      .icon = Icon("user-password"),
      .caption = Tr("Document \"%s\"", QFileInfo(path).fileName()),
      .label = Tr("&Mot de passe :"),
  });
  if (!typed || !Open(path, *typed)) return false;
  password = *typed;
  return true;
}

bool BatchDocumentList::Allows(const QString& password) {
  return engine_->CheckPassword(ToWide(password)) != kUserPasswordOnly || purpose_.allows_work(*engine_);
}

void BatchDocumentList::Remove(std::vector<int> rows) {
  std::ranges::sort(rows, std::greater());
  for (const int row : rows) {
    if (row >= 0 && row < std::ssize(rows_)) rows_.erase(rows_.begin() + row);
  }
}

QString BatchDocumentList::PasswordOf(int row) const {
  return DecryptStoredPassword(rows_.at(row).password, workspace_.settings->password_key);
}

void BatchDocumentList::SetOutcome(int row, bool succeeded, const QString& status) {
  rows_.at(row).state = succeeded ? RowState::kSucceeded : RowState::kFailed;
  rows_.at(row).status = status;
}

QString BatchDocumentList::Describe(int row) const {
  return row >= 0 && row < std::ssize(rows_) ? rows_[row].status : Tr("Aucun document sélectionné");
}

}  // namespace veldomark::app
