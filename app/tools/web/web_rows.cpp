#include "app/tools/web/web_rows.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include "app/model/workspace.h"
#include "app/tools/web/web_badges.h"
#include "app/tools/web/web_services.h"
#include "app/tools/web/web_settings.h"
#include "app/ui/action_table.h"

namespace veldomark::app {

void RegisterWebServices(const WindowParts& parts) {
  constexpr RibbonGroupId kHelpGroup{RibbonTab::kHelp, 10, Msg("Aide")};
  constexpr RibbonGroupId kUpdateGroup{RibbonTab::kHelp, 20, Msg("Mises à jour")};
  auto* services = new TWebServices(parts.workspace);
  services->setParent(&parts.window);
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
                       .run = [services, which = link.link] { services->OpenURL(which); }});
  }
  parts.actions.Add({.id = "AppUpdateOnline",
                     .caption = Msg("Rechercher une mise à jour"),
                     .icon = Icon("web"),
                     .places = {{kUpdateGroup}},
                     .run = [services] { services->GetAvailableUpdate(true, {}); }});
  // Nothing is contacted without an address of the links, so without one there is no update state to show.
  const bool connected = !parts.workspace.settings.Of<WebSettings>().links_address.isEmpty();
  if (auto* window = qobject_cast<QMainWindow*>(&parts.window))
    window->statusBar()->addPermanentWidget(new WebBadges(*services, connected));
  // Once the window is up, and without waiting for the answers.
  QTimer::singleShot(0, services, [services] {
    services->SyncWebLinks();
    services->SyncWebNews(true);
  });
}

}  // namespace veldomark::app
