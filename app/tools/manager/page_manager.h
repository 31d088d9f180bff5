// The page manager: one of the viewer's modes, in which the page commands act on the selected cards. Elsewhere they
// act on the current page.
#pragma once

#include <QObject>
#include <QTimer>

#include "app/model/util/integer_list.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class DocumentViews;
class PageCards;
class TDocItem;

class PageManager : public QObject {
 public:
  PageManager(const WindowParts& parts, DocumentViews& views);
  ~PageManager() override;

  bool ManagerMode() const { return manager_mode_; }
  /// The page manager is one of the viewer's modes: the others leave it.
  void SetManagerMode(bool on);
  PageCards& Cards() const { return *cards_; }
  DocumentViews& Views() const { return views_; }
  /// For the status bar, which the window owns from then on; shown with the page manager.
  QWidget* StatusControls() const { return status_; }

  TDocItem* Active() const;
  /// What the page commands act on: the selected cards, or the current page outside the page manager.
  TIntegerList Targets() const;
  /// Where paste and insert put their pages: behind this page.
  int ReferencePage() const;
  /// The page clipboard has changed.
  void UpdateMarks() const;

 private:
  void RegisterMode();
  void RegisterSelection();
  void RegisterLayout();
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
  PageCards* cards_;
  QWidget* status_ = nullptr;
  bool manager_mode_ = false;
  QTimer rebuild_timer_;
};

}  // namespace veldomark::app
