/*
 * Runs the protect command on one open document. The protection in force is read from the engine,
 * completed with the stored password, put to the user and written back to the engine. Missing
 * owner rights, an engine scope that fails, a refused dialog and an engine error each return false
 * before the recorded access is changed.
 */
#include "app/tools/protect/protect_document.h"

#include "app/model/commands/changes.h"
#include "app/model/formats/stored_password.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/tools/protect/document_security.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The passwords that the document was opened with, as far as they are known.
void PresetPasswords(const TDocItem& document, const QString& key, SecuritySettings& settings) {
  const Access& access = document.State().access;
  const QString password = DecryptStoredPassword(access.password, key);
  // At kUser the passwords stay as GetPermissions returned them.
  switch (access.level) {
    case PasswordLevel::kNone:
      settings.user_password = settings.owner_password = QString();
      break;
    case PasswordLevel::kOwner:
      settings.user_password = QString();
      settings.owner_password = password;
      break;
    case PasswordLevel::kBoth:
      settings.user_password = settings.owner_password = password;
      break;
    case PasswordLevel::kUser:
      break;
  }
}

}  // namespace

bool CanProtectDocument(const TDocItem& document) { return document.HasOwnerRights(); }

bool ProtectDocument(Workspace& workspace, TDocItem& document) {
  if (!CanProtectDocument(document)) {
    workspace.prompts.Tell(Severity::kError, Tr("Veuillez vous connecter en tant que propriétaire") + '\n' +
                                                 Tr("du document pour modifier l'encryptage courant ..."));
    return false;
  }
  const EngineScope engine(document);
  if (!engine) return false;
  const QString& key = workspace.settings->password_key;
  SecuritySettings settings = GetPermissions(*engine);
  PresetPasswords(document, key, settings);
  settings.Normalize();
  if (!workspace.options.Ask(settings)) return false;
  // The dialog's answer is normalised again, so that no permission that the level cannot hold
  // reaches SetPermissions.
  settings.Normalize();

  if (const auto failure = SetPermissions(*engine, settings, document.Title())) {
    ReportEngineError(workspace.prompts, failure->text, failure->error_code);
    return false;
  }
  // With the user password "abc" and an empty owner password, "abc" is checked and stored here.
  const QString password = settings.EffectiveOwnerPassword();
  // The level is the engine's answer for this password; PresetPasswords goes by it next time to
  // decide which fields the password fills.
  const Access access{.password = EncryptStoredPassword(password, key),
                      .level = static_cast<PasswordLevel>(engine->CheckPassword(ToWide(password))),
                      .encrypted = engine->EncryptionStatus() > 0};
  document.ChangeState([&](DocumentState& state) { state.access = access; });
  return UpdateDocument(workspace, document, Tr("Encryptage du document"), DocumentChange());
}

}  // namespace veldomark::app
