#include "app/tools/split/split_protection.h"

#include "app/model/formats/stored_password.h"
#include "app/model/summaries/security.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

int StrengthOf(EncryptionMethod method) {
  switch (method) {
    case EncryptionMethod::kRc4Bits40:
      return 0;
    case EncryptionMethod::kAes128:
      return 2;
    case EncryptionMethod::kAes256:
      return 3;
    case EncryptionMethod::kAes256Revision6:
      return 4;
    default:
      return 1;  // RC4 with 128 bits, which also holds the keys of other lengths.
  }
}

/// Asks for the password that `wanted` names, and tests it on the source.
std::optional<QString> AskMissingPassword(Workspace& workspace, TZaltoPDF& engine, const TDocItem& source,
                                          bool wanted_owner) {
  const std::optional<QString> typed = workspace.prompts.AskPassword({
      .icon = wanted_owner ? Icon("owner-password") : Icon("user-password"),
      .caption = Tr("Document \"%s\"", source.Title()),
      .label = wanted_owner ? Tr("&Mot de passe du propriétaire :") : Tr("&Mot de passe des utilisateurs :"),
  });
  if (!typed) return std::nullopt;
  const auto level = static_cast<PasswordLevel>(engine.CheckPassword(ToWide(*typed)));
  const bool fits = wanted_owner ? level == PasswordLevel::kOwner || level == PasswordLevel::kBoth
                                 : level == PasswordLevel::kUser || level == PasswordLevel::kBoth;
  if (!fits) {
    workspace.prompts.Tell(Severity::kError,
                           wanted_owner
                               ? Tr("Le mot de passe saisi ne correspond pas au mot de passe du propriétaire !")
                               : Tr("Le mot de passe saisi ne correspond pas au mot de passe des utilisateurs !"));
    return std::nullopt;
  }
  return typed;
}

}  // namespace

std::optional<SplitProtection> PrepareSplitProtection(Workspace& workspace, TZaltoPDF& engine, const TDocItem& source) {
  const Access& access = source.State().access;
  const QString password = DecryptStoredPassword(access.password, workspace.settings->password_key);
  const SecuritySummary security = SecuritySummary::Read(engine);
  SplitProtection protection{.strength = StrengthOf(security.method), .access = access};
  switch (access.level) {
    case PasswordLevel::kNone:
      break;
    case PasswordLevel::kUser: {
      const std::optional<QString> owner = AskMissingPassword(workspace, engine, source, /*wanted_owner=*/true);
      if (!owner) return std::nullopt;
      protection.user_password = ToWide(password);
      protection.owner_password = ToWide(*owner);
      break;
    }
    case PasswordLevel::kOwner: {
      protection.owner_password = ToWide(password);
      // The parts must not open without the password that their source asks for.
      if (security.has_user_password) {
        const std::optional<QString> user = AskMissingPassword(workspace, engine, source, /*wanted_owner=*/false);
        if (!user) return std::nullopt;
        protection.user_password = ToWide(*user);
      }
      break;
    }
    case PasswordLevel::kBoth:
      protection.user_password = protection.owner_password = ToWide(password);
      break;
  }
  const auto allows = [&](Right right) { return security.Permits(right) ? 1 : 0; };
  protection.permissions = engine.EncodePermissions(
      allows(Right::kPrint), allows(Right::kCopy), allows(Right::kChange), allows(Right::kComment),
      allows(Right::kFillIn), allows(Right::kAccessibility), allows(Right::kAssemble), allows(Right::kFullPrint));
  return protection;
}

bool ApplySplitProtection(TZaltoPDF& engine, const SplitProtection& protection) {
  return engine.Encrypt(protection.owner_password, protection.user_password, protection.strength,
                        protection.permissions) == 1;
}

}  // namespace veldomark::app
