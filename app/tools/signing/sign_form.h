// The dialog that signs a list of documents with one digital ID.
#pragma once

#include <QDialog>

#include "app/tools/batch/batch_document_list.h"

namespace veldomark::app {

class BatchListWidget;
class SignatureGrid;

class TSignForm : public QDialog {
 public:
  TSignForm(Workspace& workspace, QWidget* parent);

 private:
  Workspace& workspace_;
  BatchDocumentList list_;
  BatchListWidget* view_;
  SignatureGrid* grid_;
};

}  // namespace veldomark::app
