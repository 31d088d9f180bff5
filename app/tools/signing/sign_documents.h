// Signing the documents of a batch list into new files beside them.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/batch/batch_document_list.h"
#include "app/tools/signing/signature_settings.h"

namespace veldomark::app {

/// After the user's agreement, signs each listed document into "<name>_Signed.pdf" beside it with the digital ID of
/// `settings`; each row then tells how it went. False when the user declined or the ID could not be prepared.
bool SignDocuments(Workspace& workspace, BatchDocumentList& list, const SignatureSettings& settings);

}  // namespace veldomark::app
