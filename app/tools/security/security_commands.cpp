/*
 * Changes the protection of an open document and records the result. DocEncrypt checks the owner's
 * rights, fills the dialog from the stored password, lets SetPermissions decrypt and encrypt
 * through the engine, then saves in the document's state the password and what the engine reports
 * about it. The choice is passed by reference and may come back changed, so the password to record
 * is picked only after that step.
 */
#include "app/tools/security/security_commands.h"

#include "app/model/commands/changes.h"
#include "app/model/formats/stored_password.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kHighestLevel = 5;

/// The dialog starts from the password that opened the document.
void Preset(ProtectionChoice& choice, const Access& access, const QString& key) {
  const QString password = DecryptStoredPassword(access.password, key);
  switch (access.level) {
    case PasswordLevel::kNone:
      choice.user_password.clear();
      choice.owner_password.clear();
      break;
    case PasswordLevel::kOwner:
      choice.user_password.clear();
      choice.owner_password = password;
      break;
    case PasswordLevel::kBoth:
      choice.user_password = choice.owner_password = password;
      break;
    case PasswordLevel::kUser:
      break;
  }
}

}  // namespace

bool TSecurityCommands::SetPermissions(TZaltoPDF& engine, const TDocItem& document, ProtectionChoice& choice) {
  // Decrypt is called only for a document that has encryption, and only an answer of 1 counts as
  // success.
  const bool decrypted = engine.EncryptionStrength() == 0 || engine.Decrypt() == 1;
  // Level 0, or one outside 1 to 5, means no protection: decrypting is then the whole job.
  if (choice.level <= 0 || choice.level > kHighestLevel) {
    if (!decrypted) {
      ReportEngineError(workspace_.prompts,
                        Tr("Erreur rencontrée lors du décryptage du document \"%s\" !", document.Title()),
                        engine.LastErrorCode());
      return false;
    }
    // Emptied so that DocEncrypt records no password for a document that no longer has one.
    choice.user_password.clear();
    choice.owner_password.clear();
    return true;
  }
  const ProtectionChoice::Rights& r = choice.rights;
  // Eight flags of the same type: a swapped pair would still compile and grant the wrong rights.
  const int permissions = engine.EncodePermissions(r.print, r.copy, r.change, r.add_notes, r.fill_fields, r.copy_access,
                                                   r.assemble, r.print_full);
  // Encrypt is not tried after a failed decryption. The engine counts levels from 0, so the
  // dialog's level 3 is passed as 2.
  if (decrypted &&
      engine.Encrypt(ToWide(choice.owner_password), ToWide(choice.user_password), choice.level - 1, permissions) == 1)
    return true;
  ReportEngineError(workspace_.prompts,
                    Tr("Erreur rencontrée lors de l'encryptage du document \"%s\" !", document.Title()),
                    engine.LastErrorCode());
  return false;
}

void TSecurityCommands::DocEncrypt(TDocItem& document) {
  // Tested here, for the chosen document: the command is also reached from the file menu and the dashboard.
  if (!CanEncrypt(document)) {
    return workspace_.prompts.Tell(Severity::kError, Tr("Veuillez vous connecter en tant que propriétaire") + '\n' +
                                                         Tr("du document pour modifier l'encryptage courant ..."));
  }
  // Has to last to the end of the method, because the recorded state is read from the engine as
  // well.
  const EngineScope engine(document);
  if (!engine) return;
  engine->SelectPage(1);
  const QString& key = workspace_.settings->password_key;
  ProtectionChoice choice;
  Preset(choice, document.State().access, key);
  // Cancelling leaves here, before the engine has changed the document's protection.
  if (!workspace_.options.Ask(choice)) return;
  // A refused step may leave the document decrypted; the record below keeps what the engine holds.
  SetPermissions(*engine, document, choice);
  // With no owner password the user password is the one that opens the document again.
  const QString password = choice.owner_password.isEmpty() ? choice.user_password : choice.owner_password;
  document.ChangeState([&](DocumentState& state) {
    // The password is stored under the same key that Preset reads it with. Its level is what the
    // engine answers for it now, not what the dialog asked for.
    state.access = {EncryptStoredPassword(password, key),
                    static_cast<PasswordLevel>(engine->CheckPassword(ToWide(password))),
                    engine->EncryptionStatus() > 0};
  });
  UpdateDocument(workspace_, document, Tr("Encryptage du document"), {});
}

}  // namespace veldomark::app
