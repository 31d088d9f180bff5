/*
 * Paints a blurred, darkened picture of its parent window over that window until it is hidden or
 * deleted.
 */
#include "app/ui/widgets/inactive_veil.h"

#include <QPainter>

namespace veldomark::app {

InactiveVeil::InactiveVeil(QWidget& window) : QWidget(&window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
}

void InactiveVeil::Cover(int blur, int alpha) {
  if (isVisible()) return;
  // Shrinking the picture and stretching it back is blur enough.
  const QSize size = parentWidget()->size();
  // Taken while the veil is hidden, so the picture does not contain the veil itself.
  blurred_ = parentWidget()->grab();
  // A blur of 6 divides by 4: 800 by 600 shrinks to 200 by 150, and paintEvent() stretches it
  // back.
  if (blur > 0) blurred_ = blurred_.scaled(size / (1 + blur / 2.0), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  alpha_ = alpha;
  setGeometry(parentWidget()->rect());
  raise();
  show();
}

void InactiveVeil::Uncover() {
  hide();
  blurred_ = {};
}

void InactiveVeil::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), blurred_);
  painter.fillRect(rect(), QColor(0, 0, 0, alpha_));
}

}  // namespace veldomark::app
