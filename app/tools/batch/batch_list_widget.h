// The list of a batch dialog, with its tool bar: add, remove, clear, select, open their folders or in the window.
#pragma once

#include <QWidget>
#include <functional>

#include "app/tools/batch/batch_document_list.h"

class QLabel;
class QListWidget;
class QToolBar;

namespace veldomark::app {

class BatchListWidget : public QWidget {
 public:
  /// `add_hint` and `caption` are the dialog's own.
  BatchListWidget(Workspace& workspace, BatchDocumentList& list, const QString& caption, const QString& add_hint,
                  QWidget* parent = nullptr);

  /// Shows the rows again, after the list has changed.
  void Refill();
  /// Called whenever the rows have been shown again.
  void OnRefilled(std::function<void()> handler) { on_refilled_ = std::move(handler); }
  /// The text under the list, which tells the selected row's outcome.
  QLabel* SelectedLabel() const { return selected_label_; }

 private:
  std::vector<int> SelectedRows() const;
  void AddActions(const QString& add_hint);
  void UpdateLabel();

  Workspace& workspace_;
  BatchDocumentList& list_;
  QToolBar* tools_ = nullptr;
  QListWidget* view_ = nullptr;
  QLabel* selected_label_ = nullptr;
  std::function<void()> on_refilled_;
};

}  // namespace veldomark::app
