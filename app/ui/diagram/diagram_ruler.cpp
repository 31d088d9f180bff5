/*
 * Draws a ruler whose ticks follow whatever it measures. The scale is not stored but asked of a
 * callback at each paint and each ValueAt call, so after a scroll or zoom a repaint is enough.
 * Points are divided by the unit set with SetUnit, MajorStep picks the distance between numbers,
 * and the divisions split it into smaller ticks.
 */
#include "app/ui/diagram/diagram_ruler.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ui/diagram/diagram_view.h"

namespace veldomark::app {

// The callback holds the view by reference, which holds because the ruler is the view's child and
// dies with it.
DiagramRuler::DiagramRuler(DiagramView& view, Qt::Orientation orientation)
    : DiagramRuler(view, orientation, [&view, orientation](const DiagramRuler& ruler) {
        // Where this ruler's pixels lie in the scene.
        const QPoint origin = view.viewport()->mapTo(&view, QPoint(0, 0)) - ruler.pos();
        // The origin is the viewport's corner seen from the ruler, so its negative is the ruler's
        // first pixel in viewport coordinates.
        const QPointF scene_start = view.mapToScene(-origin);
        return Scale{orientation == Qt::Horizontal ? scene_start.x() : scene_start.y(), view.Zoom()};
      }) {}

DiagramRuler::DiagramRuler(QWidget& parent, Qt::Orientation orientation, ScaleOf scale)
    : QWidget(&parent), orientation_(orientation), scale_(std::move(scale)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DiagramRuler::SetUnit(double points_per_unit) {
  // A useless unit is ignored and the old one stays, which keeps the divisions by it valid.
  if (!std::isfinite(points_per_unit) || points_per_unit <= 0) return;
  points_per_unit_ = points_per_unit;
  update();
}

void DiagramRuler::SetDivisions(int count) {
  divisions_ = std::max(count, 1);
  update();
}

double DiagramRuler::ValueAt(double pixel) const {
  const Scale scale = scale_(*this);
  // From a start of 72 points, at 2 pixels a point and 72 points a unit, pixel 144 reads (72 + 72)
  // / 72 = 2.
  return (scale.start + pixel / std::max(scale.pixels_per_point, 1e-9)) / points_per_unit_;
}

double DiagramRuler::MajorStep(double pixels_per_unit, double minimum_pixels) {
  if (!(pixels_per_unit > 0) || !std::isfinite(pixels_per_unit)) return 1;
  const double wanted = minimum_pixels / pixels_per_unit;
  // At 1.5 pixels a unit and a minimum of 60, the wanted step is 40 and the power 10; 10 and 20
  // fall short, so the step is 50, or 75 pixels.
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= wanted) return factor * power;
  }
  return 10 * power;
}

void DiagramRuler::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colors = palette();
  painter.fillRect(rect(), colors.color(QPalette::Button));
  painter.setPen(colors.color(QPalette::Mid));
  const bool across = orientation_ == Qt::Horizontal;
  painter.drawLine(across ? QLine(0, height() - 1, width(), height() - 1)
                          : QLine(width() - 1, 0, width() - 1, height()));

  const Scale scale = scale_(*this);
  const double zoom = std::max(scale.pixels_per_point, 1e-9);
  const double pixels_per_unit = zoom * points_per_unit_;
  const double major = MajorStep(pixels_per_unit, 60);
  const double minor = major / divisions_;
  const double first = scale.start / points_per_unit_;
  const int length = across ? width() : height();
  const double last = first + length / pixels_per_unit;

  QFont font = painter.font();
  font.setPixelSize(9);
  painter.setFont(font);
  painter.setPen(colors.color(QPalette::ButtonText));
  // Starts at the tick on or before the edge, so a number partly scrolled off is still drawn.
  for (double value = std::floor(first / minor) * minor; value <= last; value += minor) {
    const int pixel = static_cast<int>(std::lround((value - first) * pixels_per_unit));
    // The tick's index counts from zero of the scale, and rounding it absorbs the error that
    // repeated adding builds up in value.
    const long step = std::lround(value / minor);
    const bool numbered = step % divisions_ == 0;
    const bool middle = divisions_ % 2 == 0 && step % (divisions_ / 2) == 0;
    const int tick = numbered ? kThickness - 2 : middle ? 6 : 3;
    if (across) {
      painter.drawLine(pixel, kThickness - tick, pixel, kThickness - 1);
      if (numbered) painter.drawText(pixel + 2, 9, QString::number(std::round(value * 1000) / 1000));
    } else {
      painter.drawLine(kThickness - tick, pixel, kThickness - 1, pixel);
      if (numbered) {
        painter.save();
        painter.translate(9, pixel + 2);
        painter.rotate(-90);
        painter.drawText(-30, 0, 28, 10, Qt::AlignRight, QString::number(std::round(value * 1000) / 1000));
        painter.restore();
      }
    }
  }
}

}  // namespace veldomark::app
