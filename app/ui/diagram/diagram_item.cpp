/*
 * Keeps the look of a diagram item and works out the pen and fill colour that its subclasses draw
 * with. The setters store a value and ask for a repaint; OutlinePen and FillColor derive their
 * results from those values on each call.
 */
#include "app/ui/diagram/diagram_item.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <algorithm>
#include <cmath>

namespace veldomark::app {

void DiagramItem::SetChosen(bool chosen) {
  if (chosen_ == chosen) return;
  chosen_ = chosen;
  update();
  // The canvases draw the handles over the scene, the turning one beyond the item's bounds.
  if (const QGraphicsScene* owner = scene()) {
    for (QGraphicsView* view : owner->views()) view->viewport()->update();
  }
}

void DiagramItem::SetMarked(bool marked) {
  if (marked_ == marked) return;
  marked_ = marked;
  update();
}

void DiagramItem::SetColors(const QColor& pen, const QColor& selection) {
  pen_ = pen;
  selection_ = selection;
  update();
}

void DiagramItem::SetTransparency(int percent) {
  transparency_ = std::clamp(percent, 0, 100);
  update();
}

void DiagramItem::SetPenShape(double width, const QList<qreal>& dashes) {
  // Has to precede the new width, since an item's bounds may depend on it.
  prepareGeometryChange();
  pen_width_ = width > 0 && std::isfinite(width) ? width : 0;
  dashes_ = dashes;
  update();
}

QPen DiagramItem::OutlinePen(const QColor& color, double pixels) const {
  if (pen_width_ <= 0) {
    QPen pen(color, pixels);
    pen.setCosmetic(true);
    return pen;
  }
  QPen pen(color, pen_width_);
  // Qt counts dashes in pen widths.
  QList<qreal> pattern;
  // A dash of 6 units with a pen 2 wide becomes 3. An odd number of lengths leaves the line solid.
  for (const qreal length : dashes_) pattern << std::max(length / pen_width_, 0.01);
  if (pattern.size() >= 2 && pattern.size() % 2 == 0) pen.setDashPattern(pattern);
  return pen;
}

QColor DiagramItem::FillColor() const {
  QColor fill = marked_ ? QColor(255, 26, 26) : selection_;
  // An opaque selection colour at 50 percent transparency gets alpha 0.5; a marked item gets 0.25.
  fill.setAlphaF(fill.alphaF() * (100 - transparency_) / 100.0 * (marked_ ? 0.5 : 1.0));
  return fill;
}

}  // namespace veldomark::app
