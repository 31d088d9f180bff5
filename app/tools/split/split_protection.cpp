/*
 * Collects what is needed to protect the parts of a split like their source, then applies it to
 * each part's document. The preparation starts from the permissions in the engine and the password
 * kept with the open document, and asks the user only for a password that this one does not cover.
 * It must run while the source is selected in the engine, since typed passwords are tested against
 * the selected document.
 */
#include "app/tools/split/split_protection.h"

#include "app/model/formats/stored_password.h"
#include "app/model/summaries/security.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/tools/protect/document_security.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Asks for the password that `wanted` names, and tests it on the source.
std::optional<QString> AskMissingPassword(Workspace& workspace, TZaltoPDF& engine, const TDocItem& source,
                                          bool wanted_owner) {
  const std::optional<QString> typed = workspace.prompts.AskPassword({
      .icon = wanted_owner ? Icon("owner-password") : Icon("user-password"),
      .caption = Tr("Document \"%s\"", source.Title()),
      .label = wanted_owner ? Tr("&Mot de passe du propriétaire :") : Tr("&Mot de passe des utilisateurs :"),
  });
  if (!typed) return std::nullopt;
  // One password can serve as both owner and user password, so kBoth satisfies either request.
  const auto level = static_cast<PasswordLevel>(engine.CheckPassword(ToWide(*typed)));
  const bool fits = wanted_owner ? level == PasswordLevel::kOwner || level == PasswordLevel::kBoth
                                 : level == PasswordLevel::kUser || level == PasswordLevel::kBoth;
  if (!fits) {
    workspace.prompts.Tell(Severity::kError,
                           wanted_owner
                               ? Tr("Le mot de passe saisi ne correspond pas au mot de passe du propriétaire !")
                               : Tr("Le mot de passe saisi ne correspond pas au mot de passe des utilisateurs !"));
    // There is no second try: a wrong password is reported here and then looks to the caller like
    // a cancelled prompt.
    return std::nullopt;
  }
  return typed;
}

}  // namespace

std::optional<SplitProtection> PrepareSplitProtection(Workspace& workspace, TZaltoPDF& engine, const TDocItem& source) {
  const Access& access = source.State().access;
  const QString password = DecryptStoredPassword(access.password, workspace.settings->password_key);
  // Permissions come from the engine, but the passwords have to be filled in below according to
  // how the source was opened.
  SplitProtection protection{.security = GetPermissions(engine), .access = access};
  SecuritySettings& security = protection.security;
  switch (access.level) {
    case PasswordLevel::kNone:
      break;
    case PasswordLevel::kUser: {
      // Opened with the user password, the source has not given its owner password, so that one
      // must be typed.
      const std::optional<QString> owner = AskMissingPassword(workspace, engine, source, /*wanted_owner=*/true);
      if (!owner) return std::nullopt;
      security.user_password = password;
      security.owner_password = *owner;
      break;
    }
    case PasswordLevel::kOwner: {
      security.owner_password = password;
      // The parts must not open without the password that their source asks for.
      if (SecuritySummary::Read(engine).has_user_password) {
        const std::optional<QString> user = AskMissingPassword(workspace, engine, source, /*wanted_owner=*/false);
        if (!user) return std::nullopt;
        security.user_password = *user;
      }
      break;
    }
    case PasswordLevel::kBoth:
      security.user_password = security.owner_password = password;
      break;
  }
  return protection;
}

bool ApplySplitProtection(TZaltoPDF& engine, const SplitProtection& protection, const QString& title) {
  // SetPermissions gives a true value on failure, hence the negation.
  return !SetPermissions(engine, protection.security, title);
}

}  // namespace veldomark::app
