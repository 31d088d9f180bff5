// A document's main view: what the pointer and the wheel do on its pages, and the history of its views.
#pragma once

#include <QTimer>

#include "app/viewer/emfp_viewer.h"
#include "app/viewer/view_history.h"

namespace veldomark::app {

class TileCache;
struct Destination;

enum class TViewerMode { kMove, kZoom, kSelect, kPickColor };

/// Where the pointer is on a page.
struct PagePointer {
  int index = -1;
  QPointF pixel;
  TPointEx point;  ///< In page coordinates.
};

class PageView : public TEMFpViewer {
  Q_OBJECT

 public:
  PageView(const TDocItem& document, TileCache& tiles);

  const TDocItem& Document() const { return document_; }

  TViewerMode Mode() const { return mode_; }
  void SetMode(TViewerMode mode);
  /// The pointer is over something that a click would act on.
  void SetHoverHotSpot(bool hot) { hover_hot_spot_ = hot; }

  void SetZoomStep(int percent) { zoom_step_ = percent; }
  /// Negative steps zoom out, as long as some zoom is left.
  void StepZoom(int steps);

  /// A view is recorded once it has been left alone for two seconds.
  const TViewsItems& Views() const { return views_; }
  void SelectView(int index);
  /// Shows a view as the newest of the history.
  void AddView(const TViewItem& view);
  /// Goes back to the first view and forgets them all.
  void ResetViews();

  /// Shows the page, and scrolls to the destination's corner unless whole pages are fitted.
  void GoToDestination(const Destination& destination);
  QColor ColorAt(QPointF pixel) const;

 signals:
  /// After the view's own handling.
  void ItemMouseDown(const PagePointer& pointer, const QMouseEvent& event);
  void ItemMouseMove(const PagePointer& pointer, const QMouseEvent& event);
  void ItemMouseUp(const PagePointer& pointer, const QMouseEvent& event);
  void ItemMouseLeave();
  void ContextMenuRequested(QPoint screen_position);
  void ViewsChanged();
  void ModeChanged();

 protected:
  void PaintItem(QPainter& painter, const PageImage& image, const QRect& area) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  /// On the page where the button went down, for as long as it is held.
  PagePointer PointerAt(QPointF pixel) const;
  void FinishAreaZoom(bool zoom_in);
  void UpdateCursor(bool over_page);
  void KeepCurrentPageInSight();
  void LeaveItem();

  const TDocItem& document_;
  TileCache& tiles_;
  TViewerMode mode_ = TViewerMode::kMove;
  bool hover_hot_spot_ = false;
  bool over_item_ = false;
  int zoom_step_ = 20;
  int wheel_remainder_ = 0;
  std::optional<PagePointer> pressed_;
  std::optional<QPointF> pan_from_;
  QCursor tool_cursor_;
  TViewsItems views_;
  QTimer views_timer_;
};

}  // namespace veldomark::app
