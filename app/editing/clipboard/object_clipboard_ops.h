// Copying the selected page objects into the object clipboard and pasting them back onto a page, in the same
// document or in another one.
#pragma once

#include <span>

#include "app/editing/content/page_object_list.h"
#include "app/model/workspace.h"

namespace veldomark::app {

/// Empties the clipboard and adds one entry for each copied object at `positions` of `list`, in the list's order.
/// Texts, images, the parts of paths, form fields and annotations are copied; the count of entries is returned.
int CopySelectedObjects(Workspace& workspace, TDocItem& document, int page, const PageObjectList& list,
                        std::span<const int> positions);

/// Makes every entry of the clipboard again at the place it had on its own page, as one recorded
/// change, "Copie d'objets". An entry that cannot be read pastes nothing at all and is told the user. The clipboard
/// stays as it is.
bool PasteClipObjects(Workspace& workspace, TDocItem& document, int page);

}  // namespace veldomark::app
