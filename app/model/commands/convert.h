// Turning image files into documents.
#pragma once

#include <optional>

#include "app/model/workspace.h"

namespace veldomark::app {

enum class Conversion { kSingleDocument, kDocumentPerFile };

/// What the import dialog gathers: the files, in the order in which they become pages.
struct ImportRequest {
  QStringList files;
  bool single_document = true;
  QString folder;                  ///< Where the file dialog starts.
  bool preview_rolled_up = false;  ///< The preview is only its title bar.
  /// The page that the files' pages go beside, when they are inserted into a document rather than made into new ones.
  std::optional<int> insert_page;
  bool insert_before = false;
};

/// Each image becomes a page of its size. A page that cannot be read is reported and left out.
void ConvertFilesToPDF(Workspace& workspace, const QStringList& paths, Conversion conversion);
/// Asks for the files first, in the import dialog when the window has one.
void ConvertChosenFilesToPDF(Workspace& workspace);
/// Asks the import dialog for the images whose pages go beside `page` of a document; nothing when it is cancelled
/// or lists no file.
std::optional<ImportRequest> AskImagesToInsert(Workspace& workspace, int page);

/// Asks for one image file, starting from `current_file` when it exists.
std::optional<QString> OpenImage(Prompts& prompts, const QString& current_file);

}  // namespace veldomark::app
