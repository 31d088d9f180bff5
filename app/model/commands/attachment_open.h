// Showing a file attached to a document with the program that the desktop associates with it.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Writes the embedded file (from 1) into a folder of this user's own, under a name of ours with the file's extension
/// reduced to letters and digits, readable and writable by the user alone, and hands it to the desktop. Copies left by
/// an earlier call go first. Failures are reported.
bool OpenAttachedFile(Workspace& workspace, TDocItem& document, int embedded_index);

}  // namespace veldomark::app
