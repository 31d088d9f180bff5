// Turning image files into documents.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

enum class Conversion { kSingleDocument, kDocumentPerFile };

/// What the import dialog gathers: the files, in the order in which they become pages.
struct ImportRequest {
  QStringList files;
  bool single_document = true;
  QString folder;                  ///< Where the file dialog starts.
  bool preview_rolled_up = false;  ///< The preview is only its title bar.
};

/// Each image becomes a page of its size. A page that cannot be read is reported and left out.
void ConvertFilesToPDF(Workspace& workspace, const QStringList& paths, Conversion conversion);
/// Asks for the files first, in the import dialog when the window has one.
void ConvertChosenFilesToPDF(Workspace& workspace);

/// Asks for one image file, starting from `current_file` when it exists.
std::optional<QString> OpenImage(Prompts& prompts, const QString& current_file);

}  // namespace veldomark::app
