// The dialog of the files attached to a document.
#pragma once

#include <QDialog>

#include "app/tools/attachments/attachment_manager.h"

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace veldomark::app {

class TAttachForm : public QDialog {
 public:
  TAttachForm(Workspace& workspace, TDocItem& document, QWidget* parent);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  /// Shows the files anew: their indexes change with every change of the document.
  void GetEmbedFiles();
  std::vector<int> SelectedIndexes() const;
  void Attach(const QStringList& paths);
  void Edited(QTreeWidgetItem* item, int column);
  void UpdateGUI();

  Workspace& workspace_;
  TDocItem& document_;
  AttachmentManager manager_;
  std::vector<AttachedFile> files_;
  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* root_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* expand_ = nullptr;
  QAction* collapse_ = nullptr;
  bool filling_ = false;
};

/// The window's dialog for `AttachmentsEditing`.
void RegisterAttachForm(Workspace& workspace, QWidget& parent);

}  // namespace veldomark::app
