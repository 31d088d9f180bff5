// Choosing, reading and writing signature templates, as both signature dialogs do.
#pragma once

#include <optional>

#include "app/model/workspace.h"
#include "app/tools/signing/signature_template.h"

namespace veldomark::app {

/// Asks whether the ID (and picture) go into the template, then where to save it; false when the user cancelled or
/// the write failed, which has been reported.
bool AskAndSaveSignatureTemplate(Workspace& workspace, const SignatureSettings& settings, TemplateOrigin origin);
/// Nothing when the user cancelled, or the file was unreadable, which has been reported.
std::optional<SignatureSettings> AskAndLoadSignatureTemplate(Workspace& workspace);

}  // namespace veldomark::app
