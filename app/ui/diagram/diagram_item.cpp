#include "app/ui/diagram/diagram_item.h"

#include <algorithm>

namespace veldomark::app {

void DiagramItem::SetChosen(bool chosen) {
  if (chosen_ == chosen) return;
  chosen_ = chosen;
  update();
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

QColor DiagramItem::FillColor() const {
  QColor fill = marked_ ? QColor(255, 26, 26) : selection_;
  fill.setAlphaF(fill.alphaF() * (100 - transparency_) / 100.0 * (marked_ ? 0.5 : 1.0));
  return fill;
}

}  // namespace veldomark::app
