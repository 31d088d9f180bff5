// The file menu's preferences: new documents, the page views, the interface and the updates.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

/// The place of the new-document settings among the preferences, which the create pages lead to.
inline constexpr int kNewDocumentPageOrder = 10;

void RegisterSettingsPages(const WindowParts& parts);

class BackstagePage;
BackstagePage* MakeNewDocumentPage(const WindowParts& parts);
BackstagePage* MakeViewerSettingsPage(const WindowParts& parts);
BackstagePage* MakeInterfaceSettingsPage(const WindowParts& parts);
BackstagePage* MakeUpdateSettingsPage(const WindowParts& parts);

/// Asks before the defaults replace a page's settings.
bool ConfirmDefaults(const WindowParts& parts);

}  // namespace veldomark::app
