// A document's thumbnails. The workers draw them when no page that is shown waits.
#pragma once

#include "app/viewer/emfp_viewer.h"

namespace veldomark::app {

class TileCache;

class ThumbnailsView : public TEMFpViewer {
  Q_OBJECT

 public:
  ThumbnailsView(const TDocItem& document, TileCache& tiles);
  ~ThumbnailsView() override;

 signals:
  /// By the mouse or the keys.
  void PageChosen(int page);
  /// `point` is in page coordinates.
  void ItemHovered(int index, TPointEx point);
  void ItemMouseLeave();

 protected:
  void PaintItem(QPainter& painter, const PageImage& image, const QRect& area) override;
  void PaintOverItem(QPainter& painter, int index) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const TDocItem& document_;
  TileCache& tiles_;
};

}  // namespace veldomark::app
