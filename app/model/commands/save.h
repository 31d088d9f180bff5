// Saving documents. A save that fails or is cancelled leaves the file and the document as they were.
#pragma once

#include <system_error>

#include "app/model/workspace.h"

namespace veldomark::app {

struct SaveResult {
  explicit operator bool() const { return error_code == 0; }
  int error_code = 0;
  std::error_code write_error;  ///< What the system said, when writing the file failed.
};

/// Writes the document and makes `path` its file, without a word to the user. A signed document that is saved over its
/// own file keeps its signed bytes and gains an update.
SaveResult SaveDocToFile(Workspace& workspace, TDocItem& document, const QString& path);

enum class AfterSaving { kNothing, kOfferFolder };

/// Asks for a name. False when the document was not saved.
bool SaveDocAs(Workspace& workspace, TDocItem& document, AfterSaving after);

/// Each document over its own file, asking for a name when it has none.
void SaveDocuments(Workspace& workspace, const DocumentIds& targets);
void SaveDocumentsAs(Workspace& workspace, const DocumentIds& targets);
/// Asks for a folder, and saves each document there under its title.
void SaveDocumentsToFolder(Workspace& workspace, const DocumentIds& targets);

}  // namespace veldomark::app
