/*
 * Keeps two rulers in step with a scrolled page. The scale functions handed to the rulers work
 * from the page's current position, so whatever moves the page, be it scrolling, resizing or a new
 * layout, only has to have them repainted.
 */
#include "app/tools/bookmarks/ruled_preview_area.h"

#include <QEvent>

#include "app/tools/bookmarks/destination_preview.h"
#include "app/ui/diagram/diagram_ruler.h"

namespace veldomark::app {

RuledPreviewArea::RuledPreviewArea(DestinationPreview* preview, double points_per_unit, QWidget* parent)
    : QScrollArea(parent), preview_(*preview) {
  setWidgetResizable(true);
  setAlignment(Qt::AlignCenter);
  setWidget(preview);
  const auto scale = [this](Qt::Orientation orientation) {
    return [this, orientation](const DiagramRuler& ruler) {
      const QPointF corner = preview_.mapTo(this, preview_.ShownPage().topLeft().toPoint());
      const double pixels = preview_.PixelsPerPoint();
      // Both positions are in this widget's coordinates. A ruler at 20 and a page corner at 120,
      // with 2 pixels per point, give (20 - 120) / 2 = -50: the ruler starts 50 points before the
      // page.
      const double offset = orientation == Qt::Horizontal ? ruler.x() - corner.x() : ruler.y() - corner.y();
      return DiagramRuler::Scale{offset / pixels, pixels};
    };
  };
  top_ = new DiagramRuler(*this, Qt::Horizontal, scale(Qt::Horizontal));
  left_ = new DiagramRuler(*this, Qt::Vertical, scale(Qt::Vertical));
  top_->SetUnit(points_per_unit);
  left_->SetUnit(points_per_unit);
  setViewportMargins(DiagramRuler::kThickness, DiagramRuler::kThickness, 0, 0);
  preview->installEventFilter(this);
  connect(preview, &DestinationPreview::PagePlaced, this, &RuledPreviewArea::RefreshRulers);
}

void RuledPreviewArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  PlaceRulers();
}

void RuledPreviewArea::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  RefreshRulers();
}

bool RuledPreviewArea::eventFilter(QObject* watched, QEvent* event) {
  // The preview can also move without a scroll, for instance when it is centred anew. The event is
  // still passed on.
  if (watched == &preview_ && event->type() == QEvent::Move) RefreshRulers();
  return QScrollArea::eventFilter(watched, event);
}

void RuledPreviewArea::PlaceRulers() {
  const int thickness = DiagramRuler::kThickness;
  const QRect inside = contentsRect();
  // The max keeps a very small area from giving a negative length.
  top_->setGeometry(inside.left() + thickness, inside.top(), std::max(inside.width() - thickness, 0), thickness);
  left_->setGeometry(inside.left(), inside.top() + thickness, thickness, std::max(inside.height() - thickness, 0));
  RefreshRulers();
}

void RuledPreviewArea::RefreshRulers() {
  top_->update();
  left_->update();
}

}  // namespace veldomark::app
