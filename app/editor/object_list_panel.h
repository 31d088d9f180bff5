// The objects of the edited page as a list: each row's box keeps its object in or out of what the canvas selects,
// and choosing rows selects their objects.
#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QTreeWidget;

namespace veldomark::app {

class EditorSurface;

class ObjectListPanel : public QFrame {
 public:
  explicit ObjectListPanel(EditorSurface& surface, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  /// Reads the page's objects, their boxes and the selection again from the surface.
  void Refill();

 protected:
  /// A press below the rows lets go of the current row, abandons a pending insertion and empties the selection.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateCaption();
  void TakeChecks();
  void TakeSelection();

  QPointer<EditorSurface> surface_;
  QLabel* caption_;
  QTreeWidget* tree_;
  /// The rows are being written from the surface: their signals are not the user's.
  bool filling_ = false;
};

}  // namespace veldomark::app
