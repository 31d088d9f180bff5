// A page of the edited document with the area that a bookmark shows, which the user moves and resizes.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "app/model/summaries/pages.h"

namespace veldomark::app {

class TDocItem;

/// A rectangle in page points, y upward, on the page as it is stored (before its rotation).
struct PageArea {
  bool operator==(const PageArea&) const = default;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

/// The four distances of an area from the edges of the page, in points.
struct TDestMargins {
  bool operator==(const TDestMargins&) const = default;
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

TDestMargins MarginsOf(const PageArea& area, const QRectF& box);
PageArea AreaOf(const TDestMargins& margins, const QRectF& box);
/// Keeps the area on the page, no larger than it, moving it rather than cutting it where it can.
PageArea ClampToPage(PageArea area, const QRectF& box);

class DestinationPreview : public QWidget {
  Q_OBJECT

 public:
  explicit DestinationPreview(QWidget* parent = nullptr);

  /// Shows a page of the document; a page that cannot be read leaves the picture as it was.
  void ShowPage(const TDocItem& document, int page);
  int Page() const { return page_; }
  const PageShape& Shape() const { return shape_; }

  void SetArea(const PageArea& area);
  const PageArea& Area() const { return area_; }
  void SetAreaVisible(bool visible);
  /// While picking, a click names a point of the page instead of moving the area.
  void SetPicking(bool picking);
  bool Picking() const { return picking_; }

  /// A zoom in percent, or 0 to fit the page into the widget.
  void SetZoom(int percent);
  /// The zoom at which the page is shown, in percent.
  int ShownZoom() const;
  /// Makes the edges of a dragged area fall on a grid of 20 points.
  void SetSnap(bool snap) { snap_ = snap; }

  /// The transform from page points to the widget.
  QTransform PageToWidget() const;
  /// The page as it is shown, on the widget.
  QRectF ShownPage() const { return PageToWidget().mapRect(shape_.box); }
  /// Pixels of the widget for a point of the page.
  double PixelsPerPoint() const;

  /// The keys that turn pages: -2 first, -1 previous, 1 next, 2 last.
  enum PageKey { kFirstPage = -2, kPreviousPage = -1, kNextPage = 1, kLastPage = 2 };

 signals:
  /// While the area is dragged and after it was released.
  void AreaChanged(const PageArea& area);
  void PointPicked(QPointF page_point);
  void PageKeyPressed(int key);
  /// Alt asks for the text-picking tool.
  void PickingAsked();
  /// Another page, or the page shown at another place or size.
  void PagePlaced();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum Edge { kNone = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kInside = 16 };

  void Render();
  QRectF AreaOnWidget() const;
  int EdgeAt(QPointF point) const;

  const TDocItem* document_ = nullptr;
  int page_ = 0;
  PageShape shape_;
  QImage picture_;
  PageArea area_;
  bool area_visible_ = false;
  bool picking_ = false;
  bool snap_ = false;
  int zoom_ = 0;
  int dragging_ = kNone;
  QPointF drag_start_;
  PageArea drag_area_;
  QTimer rerender_;
};

}  // namespace veldomark::app
