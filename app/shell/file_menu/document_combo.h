// The choice of one open document, on the file-menu pages that show one document at a time.
#pragma once

#include <QComboBox>

#include "app/model/workspace.h"

namespace veldomark::app {

class DocumentCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit DocumentCombo(Workspace& workspace);

  /// Rebuilds the rows from the open documents, with the active one chosen.
  void UpdateDocuments();
  /// Null when none is chosen, or it has been closed.
  TDocItem* Chosen() const;
  void Choose(DocumentId id);

 signals:
  /// The user, or Choose, chose another document; also when the chosen one was closed.
  void DocumentChosen(TDocItem* document);

 private:
  Workspace& workspace_;
  DocumentIds ids_;
};

}  // namespace veldomark::app
