// Form fields that pages carry with them when they are copied within a document.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Copies of fields keep their names, and so their values stay linked to the originals unless the user renames them.
/// Asks when fields stand on the `copied` pages (ascending), and renames those from page `first_new` on if the user
/// wants them apart.
void OfferToUnlinkFields(Workspace& workspace, TZaltoPDF& engine, const TIntegerList& copied, int first_new);

}  // namespace veldomark::app
