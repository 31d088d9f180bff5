// The protect command: encryption and permissions of an open document.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Only the owner may change a document's protection.
bool CanProtectDocument(const TDocItem& document);
/// Asks for the `SecuritySettings`, proposing those in force, and applies them as one change.
bool ProtectDocument(Workspace& workspace, TDocItem& document);

}  // namespace veldomark::app
