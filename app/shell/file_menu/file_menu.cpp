/*
 * Ties the menu to the ribbon's File tab, then runs the five page registrations in turn.
 */
#include "app/shell/file_menu/file_menu.h"

#include "app/shell/file_menu/about_pages.h"
#include "app/shell/file_menu/document_pages.h"
#include "app/shell/file_menu/property_pages.h"
#include "app/shell/file_menu/recent_pages.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/ribbon/ribbon.h"

namespace veldomark::app {

void RegisterFileMenu(const WindowParts& parts) {
  parts.ribbon.SetTabOwnsPage(RibbonTab::kFile);
  // The menu only asks to be left; the ribbon does the leaving. A second call of this function
  // would connect the request twice.
  QObject::connect(&parts.file_menu, &TMenuFileForm::LeaveRequested, &parts.ribbon, &Ribbon::LeaveFileTab);
  RegisterDocumentPages(parts);
  RegisterRecentPages(parts);
  RegisterPropertyPages(parts);
  RegisterSettingsPages(parts);
  RegisterAboutPages(parts);
}

}  // namespace veldomark::app
