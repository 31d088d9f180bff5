// Saving and loading the templates of document properties and initial views, and exporting the properties, through
// the user's file prompts.
#pragma once

#include "app/model/documents/initial_view.h"
#include "app/model/documents/property_sheet.h"
#include "app/model/formats/table_export.h"
#include "app/model/workspace.h"

namespace veldomark::app {

/// Asks for a name and writes the template; tells the user how it went. False when cancelled or failed.
bool SavePropertyTemplate(Workspace& workspace, const TPropertySheet& sheet);
/// Asks for a template and puts it into `sheet`. A damaged file is reported and changes nothing.
bool LoadPropertyTemplate(Workspace& workspace, TPropertySheet& sheet);

/// Asks for a file and writes the rows in the format that its extension names, then offers to show its folder.
bool ExportPropertyTable(Workspace& workspace, const TableRows& rows);

bool SaveViewTemplate(Workspace& workspace, const TInitialView& view);
bool LoadViewTemplate(Workspace& workspace, TInitialView& view);

}  // namespace veldomark::app
