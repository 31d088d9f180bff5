// Turning image files into documents.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

enum class Conversion { kSingleDocument, kDocumentPerFile };

/// Each image becomes a page of its size. A page that cannot be read is reported and left out.
void ConvertFilesToPDF(Workspace& workspace, const QStringList& paths, Conversion conversion);
/// Asks for the files first.
void ConvertChosenFilesToPDF(Workspace& workspace);

/// Asks for one image file, starting from `current_file` when it exists.
std::optional<QString> OpenImage(Prompts& prompts, const QString& current_file);

}  // namespace veldomark::app
