#include "app/shell/file_menu/settings_pages.h"

#include "app/model/workspace.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"

namespace veldomark::app {

bool ConfirmDefaults(const WindowParts& parts) {
  return parts.workspace.prompts.Confirm(Tr("Désirez-vous remplacer les paramètres actuels") + '\n' +
                                         Tr("par les paramètres par défaut ?"));
}

void RegisterSettingsPages(const WindowParts& parts) {
  const auto add = [&](int order, Msg caption, BackstagePage* page, bool divider_before = false) {
    parts.file_menu.Add({.section = FileMenuSection::kSettings,
                         .order = order,
                         .caption = caption,
                         .divider_before = divider_before,
                         .widget = page});
  };
  add(kNewDocumentPageOrder, Msg("Nouveau PDF"), MakeNewDocumentPage(parts));
  add(20, Msg("Afficheur PDF"), MakeViewerSettingsPage(parts));
  add(30, Msg("Interface"), MakeInterfaceSettingsPage(parts), true);
  add(40, Msg("Mises à jour"), MakeUpdateSettingsPage(parts));
}

}  // namespace veldomark::app
