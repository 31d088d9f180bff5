// The change-history dialog: the tree of a document's snapshots.
#pragma once

#include <optional>

#include "app/ui/dialogs/prompt_dialog.h"

class QTreeWidget;

namespace veldomark::app {

class ChangeHistory;
class TDocItem;

class TUndoRedoForm : public PromptDialog {
 public:
  TUndoRedoForm(QWidget* parent, const TDocItem& document);

  /// Gives the index of the snapshot to restore.
  std::optional<int> Execute();

 private:
  void FillTree(const ChangeHistory& history);
  int FocusedIndex() const;

  QTreeWidget* tree_;
};

}  // namespace veldomark::app
