/*
 * Paints the marked areas of one page at a time, in half-transparent highlight colours under a
 * two-pixel frame.
 */
#include "app/viewer/interaction/page_marks.h"

#include <QPainter>

#include "app/viewer/emfp_viewer.h"

namespace veldomark::app {

void PaintMarkedArea(QPainter& painter, const PageSheet& sheet, const Quad& corners) {
  // Opacity, pen and brush go back to what they were, so later painting is unaffected.
  painter.save();
  painter.setOpacity(0.5);
  painter.setPen(QPen(sheet.look.highlight_frame, 2));
  painter.setBrush(sheet.look.highlight_fill);
  painter.drawPolygon(sheet.transform.ToImage(corners));
  painter.restore();
}

void PageMarks::Paint(QPainter& painter, const PageSheet& sheet) const {
  for (const MarkedArea& area : areas_) {
    if (area.index == sheet.index) PaintMarkedArea(painter, sheet, area.corners);
  }
}

}  // namespace veldomark::app
