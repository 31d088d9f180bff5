// The scrolling grid of pages under the page view, the thumbnails and the magnifier. It draws no page content itself.
#pragma once

#include <QAbstractScrollArea>
#include <optional>

#include "app/viewer/page_rendering.h"
#include "app/viewer/page_transform.h"
#include "app/viewer/pages_layout.h"

namespace veldomark::app {

struct ViewerLook {
  bool operator==(const ViewerLook&) const = default;

  QSize margins{10, 10};
  QColor page_border{128, 128, 128};
  QColor highlight_fill{157, 157, 206};
  QColor highlight_frame{71, 71, 141};
  bool frames_current_page = false;
  bool scroll_bars = true;
};

/// Items count from 0 and pages from 1. Pixels are the viewport's, except for scroll positions.
class TEMFpViewer : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TEMFpViewer(QWidget* parent = nullptr);

  /// Keeps the current page, or takes the last if it is gone.
  void SetPages(std::vector<PageShape> pages);
  const std::vector<PageShape>& Pages() const { return pages_; }
  int PageCount() const { return std::ssize(pages_); }
  void SetLook(const ViewerLook& look);

  const ViewLayout& Layout() const { return layout_; }
  /// Keeps what is at the centre of the view there.
  void ChangeLayout(const std::function<void(ViewLayout&)>& edit);
  void SetZoomMode(TZoomMode mode);
  /// Percent; also leaves the fit modes.
  void SetZoomValue(int zoom);
  void SetTableLayout(TableSize table);

  int Page() const { return page_; }
  /// Makes a page current and scrolls it into view. Ignored for a page that does not exist.
  void SetPage(int page);
  /// The same without scrolling.
  void SelectPage(int page);

  QPointF ScrollPosition() const { return position_; }
  void ScrollTo(QPointF position);
  void ScrollBy(QPointF pixels) { ScrollTo(position_ + pixels); }
  bool CanScrollBy(QPointF pixels) const { return Clamped(position_ + pixels) != position_; }
  void ScrollIntoItem(int index);
  void CenterOn(QPointF pixel);

  TViewItem CurrentView() const;
  void ShowView(const TViewItem& view);

  QRectF ItemRect(int index) const { return places_.ItemRect(index).translated(-position_); }
  PageTransform TransformOf(int index) const { return {pages_[index], layout_.orientation, ItemRect(index)}; }
  /// -1 when the pixel is on no page.
  int GetCurrentItem(QPointF pixel) const;
  /// Those that are at least partly in view.
  std::vector<int> VisibleItems() const;

  /// Centres the view on an area of its pixels unless the area is already in sight.
  void BringIntoView(const QRectF& pixels);

  const ViewerLook& Look() const { return look_; }
  const PagesLayout& Places() const { return places_; }

 signals:
  void PageChanged(int page);
  /// The layout or the scroll position.
  void ViewChanged();

 protected:
  /// Draws `area` of a page. The painter works in device pixels from the corner of the image.
  virtual void PaintItem(QPainter& painter, const PageImage& image, const QRect& area) = 0;
  /// For what goes over a page, in the viewport's pixels.
  virtual void PaintOverItem(QPainter& /*painter*/, int /*index*/) {}
  /// In the viewport's pixels: what every new layout brings into view.
  virtual std::optional<QRectF> AreaKeptInView() const { return std::nullopt; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  enum class Anchor { kTop, kCenter };

  void SetPagesLayout(Anchor anchor);
  void UpdateScrollBars();
  /// Pixels for each step of a scroll bar: 1, unless the content is too large for its 32 bits.
  double ScrollUnit() const;
  QPointF Clamped(QPointF position) const;
  void PaintSheet(QPainter& painter, int index, const QRect& exposed);

  std::vector<PageShape> pages_;
  ViewLayout layout_;
  ViewerLook look_;
  PagesLayout places_;
  QSize laid_out_for_;
  QPointF position_;
  int page_ = 1;
  bool setting_bars_ = false;
};

}  // namespace veldomark::app
