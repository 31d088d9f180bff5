// Logging in to an encrypted document as its owner, and out again.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// True for an encrypted document whose user and owner passwords differ.
bool CanSwitchOwnerAccess(const TDocItem& document);
/// Goes from user to owner access or back, asking for the other password unless it is empty.
void SetDocLockState(Workspace& workspace, TDocItem& document);

}  // namespace veldomark::app
