// A document's thumbnails. They are rendered one at a time while nothing else is going on.
#pragma once

#include <QTimer>
#include <map>

#include "app/viewer/emfp_viewer.h"

namespace veldomark::app {

class TileCache;

class ThumbnailsView : public TEMFpViewer {
  Q_OBJECT

 public:
  ThumbnailsView(const TDocItem& document, TileCache& tiles);

  /// Puts off the rendering while the main view is busy.
  void GiveWay();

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
  void RenderNext();

  const TDocItem& document_;
  TileCache& tiles_;
  std::map<int, PageImage> wanted_;
  QTimer render_timer_;
};

}  // namespace veldomark::app
