// Making new documents.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

struct NewDocument {
  /// With the size and the fonts of the settings.
  static NewDocument FromSettings(const CreateSettings& settings, bool pdfa);

  QString name;  ///< A time-stamped one when empty.
  double page_width = 0;
  double page_height = 0;
  bool embed_fonts = false;
  bool pdfa = false;
};

/// Makes a document of one blank page and activates it. Null after a failure, which has been reported.
TDocItem* CreateDocument(Workspace& workspace, const NewDocument& request);

/// "Document" and a time stamp.
QString GeneratedDocumentName();
/// The state of a document that has no file yet.
DocumentState UnsavedDocumentState(const QString& title);

}  // namespace veldomark::app
