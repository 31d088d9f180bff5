#include "app/tools/web/web_rows.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include "app/model/workspace.h"
#include "app/tools/web/news_page.h"
#include "app/tools/web/web_badges.h"
#include "app/tools/web/web_services.h"
#include "app/tools/web/web_settings.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/dialogs/text_dialog.h"
#include "app/ui/ribbon/ribbon.h"

namespace veldomark::app {

void RegisterWebServices(const WindowParts& parts) {
  constexpr RibbonGroupId kHelpGroup{RibbonTab::kHelp, 10, Msg("Aide")};
  constexpr RibbonGroupId kUpdateGroup{RibbonTab::kHelp, 20, Msg("Mises à jour")};
  auto* services = new TWebServices(parts.workspace);
  services->setParent(&parts.window);
  // Nothing is contacted without an address of the links, so without one there is no update state to show.
  const bool connected = !parts.workspace.settings.Of<WebSettings>().links_address.isEmpty();
  if (auto* window = qobject_cast<QMainWindow*>(&parts.window))
    window->statusBar()->addPermanentWidget(new WebBadges(*services, connected));
  // Without the address of the links there is nothing to open nor to update from; an offline update still works.
  const auto online = [&workspace = parts.workspace] {
    return !workspace.settings.Of<WebSettings>().links_address.isEmpty();
  };
  struct Link {
    std::string_view id;
    Msg caption;
    WebLink link;
  };
  const Link links[] = {{"HelpManual", Msg("Manuel utilisateur"), WebLink::kManual},
                        {"HelpReport", Msg("Contactez-nous"), WebLink::kReport},
                        {"HelpFaq", Msg("FAQ"), WebLink::kFaq},
                        {"HelpTutorials", Msg("Tutoriaux vidéos"), WebLink::kTutorials},
                        {"HelpProduct", Msg("Page produit"), WebLink::kProduct}};
  for (const Link& link : links) {
    parts.actions.Add({.id = link.id,
                       .caption = link.caption,
                       .icon = Icon("web"),
                       .places = {{kHelpGroup}},
                       .enabled = online,
                       .run = [services, which = link.link] { services->OpenURL(which); }});
  }
  parts.actions.Add({.id = "AppUpdateOnline",
                     .caption = Msg("&En ligne"),
                     .hint = Msg("Rechercher une mise à jour"),
                     .icon = Icon("web"),
                     .enabled = online,
                     .run = [services] { services->GetAvailableUpdate(true, {}); }});
  parts.actions.Add({.id = "AppUpdateOffline",
                     .caption = Msg("&Hors ligne"),
                     .hint = Msg("Ouvrir une mise à jour hors ligne"),
                     .icon = Icon("open"),
                     .run = [services] { services->GetOfflineUpdate(); }});
  parts.actions.Add({.id = "AppUpdate",
                     .caption = Msg("Rechercher une mise à jour"),
                     .icon = Icon("web"),
                     .places = {{kUpdateGroup}},
                     .menu = {"AppUpdateOnline", "AppUpdateOffline"},
                     .repeats = "AppUpdateOnline"});
  parts.actions.Add({.id = "AppUpdateHistory",
                     .caption = Msg("&Afficher historique"),
                     .icon = Icon("information"),
                     .run = [services, &window = parts.window] {
                       ExecuteTextDialog(&window, Tr("Historique des mises à jour"), services->UpdateHistory());
                     }});
  parts.actions.Add(
      {.id = "AppNews", .caption = Msg("Flux infos"), .icon = Icon("news"), .places = {{kUpdateGroup}}, .run = [parts] {
         parts.ribbon.SetCurrentTab(RibbonTab::kFile);
         parts.file_menu.SelectPagerPage(FileMenuSection::kNews);
       }});
  RegisterNewsPage(parts, *services);
  // The news of the new language.
  QObject::connect(&Translator::Instance(), &Translator::LanguageChanged, services,
                   [services] { services->SyncWebNews(false); });
  // Once the window is up, and without waiting for the answers.
  QTimer::singleShot(0, services, [services] {
    services->SyncWebLinks();
    services->SyncWebNews(true);
    services->CheckUpdateAtStart();
  });
}

}  // namespace veldomark::app
