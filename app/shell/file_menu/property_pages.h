// The file menu's pages of one document's properties, initial view and fonts.
#pragma once

#include "app/model/documents/document_id.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class BackstagePage;

/// Also the rows that lead there from the dashboard: DocProperties and DocFonts.
void RegisterPropertyPages(const WindowParts& parts);

BackstagePage* MakePropertiesPage(const WindowParts& parts);
BackstagePage* MakeInitialViewPage(const WindowParts& parts);
BackstagePage* MakeFontsPage(const WindowParts& parts);

/// The page's document combo chooses `id`, as the dashboard's rows ask.
void ChooseDocumentOn(BackstagePage& page, DocumentId id);

}  // namespace veldomark::app
