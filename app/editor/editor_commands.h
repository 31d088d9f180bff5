// The main window's commands that add new objects to the edited page, one for each insertion code, and the ribbon
// tabs that the editor's mode shows.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class AppearanceModel;
class DocumentViews;

void RegisterInsertCommands(const WindowParts& parts, DocumentViews& views);

/// Whether the document's rights allow adding objects of that code.
bool CanInsert(const struct EditRights& rights, int code);

}  // namespace veldomark::app
