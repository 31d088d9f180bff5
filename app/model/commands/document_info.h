// Writing the descriptive entries and the initial view of a document.
#pragma once

#include "app/model/documents/initial_view.h"
#include "app/model/documents/property_sheet.h"
#include "app/model/workspace.h"

namespace veldomark::app {

/// Whether the document's rights let the user change its entries and its initial view.
bool CanChangeDocumentInfo(const TDocItem& document);

/// Makes the document's entries those of `sheet`: custom entries that the sheet lacks are removed. False when the
/// rights forbid it or the document cannot be reached.
bool ApplyPropertySheet(Workspace& workspace, TDocItem& document, const TPropertySheet& sheet);

/// Writes the panel, layout, box and open action of `view`. A refused open action is reported, and what was written
/// before it stays.
bool ApplyInitialView(Workspace& workspace, TDocItem& document, const TInitialView& view);

}  // namespace veldomark::app
