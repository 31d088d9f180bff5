// The page manager and the page commands, as a feature of the main window. In the page manager the commands act on the
// selected cards; elsewhere on the current page.
#pragma once

#include <QObject>
#include <QTimer>

#include "app/tools/pages/page_selection.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class DocumentViews;
class PageCards;
class TDocItem;

class PageTools : public QObject {
 public:
  PageTools(const WindowParts& parts, DocumentViews& views);
  ~PageTools() override;

  bool ManagerMode() const { return manager_mode_; }
  /// The page manager is one of the viewer's modes: the others leave it.
  void SetManagerMode(bool on);
  PageCards& Cards() const { return *cards_; }
  const PageClipboard& Clipboard() const { return clipboard_; }
  /// For the status bar, which the window owns from then on; shown with the page manager.
  QWidget* StatusControls() const { return status_; }

 private:
  TDocItem* Active() const;
  /// What the page commands act on.
  TIntegerList Targets() const;
  /// Where paste and insert put their pages: behind this page.
  int ReferencePage() const;
  bool HasTargets() const { return !Targets().empty(); }
  bool CanAssemble() const;

  void RegisterMode();
  void RegisterClipboard();
  void RegisterMoves();
  void RegisterStructure();
  void RegisterTransformations();
  void RegisterLayout();
  void RegisterSelection();
  void RegisterPrinting();
  void ShowContextMenu(QPoint position) const;
  void FollowMode(QWidget* instead);
  /// Brings the cards in line with the active document, once the views have taken its change.
  void ScheduleRebuild() { rebuild_timer_.start(); }
  void Rebuild();
  void ChangeGrid(int columns, int rows);
  /// The field of the columns or of the rows, with its buttons.
  QWidget* GridRow(bool columns, bool with_counts);

  WindowParts parts_;
  DocumentViews& views_;
  PageClipboard clipboard_;
  PageCards* cards_;
  QWidget* status_ = nullptr;
  bool manager_mode_ = false;
  int gap_ = 1;
  QTimer rebuild_timer_;
};

}  // namespace veldomark::app
