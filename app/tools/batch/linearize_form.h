// The dialog that optimises a list of documents for the web.
#pragma once

#include <QDialog>

#include "app/tools/batch/batch_document_list.h"

namespace veldomark::app {

class BatchListWidget;

class TLinearizeForm : public QDialog {
 public:
  TLinearizeForm(Workspace& workspace, QWidget* parent);

 private:
  Workspace& workspace_;
  BatchDocumentList list_;
  BatchListWidget* view_;
};

}  // namespace veldomark::app
