// Closing documents, and the program.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Asks whether each modified document is to be saved. False when one of them is still open.
bool CloseDocuments(Workspace& workspace, const DocumentIds& targets);
/// Closes without a question.
void DiscardDocument(Workspace& workspace, DocumentId id);
/// Closes the document here and opens its file in another instance of the program.
void MoveToNewInstance(Workspace& workspace, DocumentId id);

/// The questions before the program ends; true when it may.
bool ConfirmQuit(Workspace& workspace);
/// Writes the settings and the remembered views, and frees the documents.
void ShutDown(Workspace& workspace);

}  // namespace veldomark::app
