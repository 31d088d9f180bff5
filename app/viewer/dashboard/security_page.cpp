/*
 * Shows how the document is encrypted, which passwords it has and what its permissions allow, as
 * rows with a yes or no icon. The rows are made afresh from the security summary at each update,
 * and activating one runs the command that edits the security.
 */
#include "app/model/summaries/security.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"

namespace veldomark::app {
namespace {

// The first row has the method as its caption and a padlock, open when there is no encryption. The
// others carry their meaning in the icon alone, so their detail stays empty.
std::vector<DetailRow> SecurityRows(const SecuritySummary& security) {
  const auto mark = [](const QString& caption, bool yes) {
    return DetailRow{.caption = caption, .icon = LoadIcon(yes ? Icon("yes") : Icon("no"))};
  };
  // Relies on Permits for the answer, so the rows hold no logic of their own about how rights
  // combine.
  const auto right = [&](const QString& caption, Right which) { return mark(caption, security.Permits(which)); };
  return {
      {security.MethodText(), Tr("Encryptage du document"),
       LoadIcon(security.method == EncryptionMethod::kNone ? Icon("unlocked") : Icon("locked"))},
      DetailRow::Header(Tr("Mots de passe")),
      mark(Tr("Utilisateur (ouvertures)"), security.has_user_password),
      mark(Tr("Propriétaire (autorisations)"), security.has_owner_password),
      DetailRow::Header(Tr("Autorisations standards")),
      right(Tr("Impression (basse résolution <150dpi)"), Right::kPrint),
      right(Tr("Copie ou extraction de contenu"), Right::kCopy),
      right(Tr("Modification du contenu"), Right::kChange),
      right(Tr("Edition de commentaires et remplissage de champs"), Right::kComment),
      DetailRow::Header(Tr("Autorisations étendues")),
      right(Tr("Remplissage de champs de formulaire et signatures"), Right::kFillIn),
      right(Tr("Accessibilité du contenu"), Right::kAccessibility),
      right(Tr("Assemblage du document"), Right::kAssemble),
      right(Tr("Impression haute résolution"), Right::kFullPrint),
  };
}

}  // namespace

DashboardPage MakeSecurityPage(const ViewerParts& parts) {
  auto* list = new DetailList;
  list->setIconSize({16, 16});
  // The handler leaves out the row number that the signal carries: whichever row is activated,
  // headers included, the same command runs.
  QObject::connect(list, &DetailList::RowActivated,
                   [&actions = parts.actions] { actions.Run("DashboardSecurityEdit"); });
  // There is no `has_content`, since an unencrypted document has something to show as well.
  return {
      .id = kSecurityPage,
      .title = Msg("Sécurités"),
      .icon = Icon("security"),
      .content = list,
      .update = [list](const TDocItem& document) { list->SetRows(SecurityRows(document.Summary<SecuritySummary>())); }};
}

}  // namespace veldomark::app
