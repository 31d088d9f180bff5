// Web optimisation of the documents of a batch list into new files beside them.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/batch/batch_document_list.h"

namespace veldomark::app {

/// After the user's agreement, writes "<name>_Linearized.pdf" beside each listed document, whose row then tells how
/// it went. False when the user declined.
bool OptimiseDocuments(Workspace& workspace, BatchDocumentList& list);

}  // namespace veldomark::app
