/*
 * Switches an encrypted document between user and owner access. The empty password is tried first,
 * then the user is asked, and the engine's verdict on the password decides whether the new access
 * goes into the history and the state.
 */
#include "app/model/commands/owner_access.h"

#include "app/model/formats/stored_password.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// Gives kNone when the engine cannot load the document, a level that fits neither direction of the
// switch.
PasswordLevel LevelOf(const TDocItem& document, const QString& password) {
  const EngineScope engine(document);
  return engine ? static_cast<PasswordLevel>(engine->CheckPassword(ToWide(password))) : PasswordLevel::kNone;
}

}  // namespace

bool CanSwitchOwnerAccess(const TDocItem& document) {
  const Access& access = document.State().access;
  return access.encrypted && (access.level == PasswordLevel::kUser || access.level == PasswordLevel::kOwner);
}

void SetDocLockState(Workspace& workspace, TDocItem& document) {
  if (!CanSwitchOwnerAccess(document)) return;
  const bool to_owner = !document.HasOwnerRights();
  // A password that opens both levels fits either direction; otherwise it must give exactly the
  // level being switched to.
  const auto fits = [&](PasswordLevel level) {
    return level == PasswordLevel::kBoth || level == (to_owner ? PasswordLevel::kOwner : PasswordLevel::kUser);
  };

  std::optional<QString> password = QString();
  if (!fits(LevelOf(document, *password))) {
    password = workspace.prompts.AskPassword({
        .icon = to_owner ? Icon("owner-password") : Icon("user-password"),
        .caption = Tr("Document \"%s\"", document.Title()),
        .label = to_owner ? Tr("&Mot de passe du propriétaire :") : Tr("&Mot de passe des utilisateurs :"),
    });
    // A cancelled prompt leaves the access as it was.
    if (!password) return;
  }
  // The level is asked for again, since the password may now be the typed one. What is stored is
  // its encrypted form.
  const Access access{EncryptStoredPassword(*password, workspace.settings->password_key), LevelOf(document, *password),
                      true};
  if (!fits(access.level)) return workspace.prompts.Tell(Severity::kError, Tr("Le mot de passe saisi est erroné !"));
  // The history needs the old access, so this comes before the state is overwritten.
  document.History().ReplaceAccess(document.State().access, access);
  document.ChangeState([&](DocumentState& state) { state.access = access; });
}

}  // namespace veldomark::app
