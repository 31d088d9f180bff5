/*
 * Projects the clicked point onto the text's baseline, scales the distance to the text's width in
 * `face`, and returns the nearest character boundary.
 */
#include "app/editor/clicked_character.h"

#include <QFontMetricsF>
#include <cmath>

#include "app/editing/content/corners.h"

namespace veldomark::app {

qsizetype CharactersBefore(const QString& text, const Corners& corners, const QFont& face, Point at) {
  const Point along = corners.bottom_right - corners.bottom_left;
  const double length = std::hypot(along.x, along.y);
  const QFontMetricsF metrics(face);
  const double drawn = metrics.horizontalAdvance(text);
  if (!(length > 0) || !(drawn > 0)) return text.size();
  const Point off = at - corners.bottom_left;
  // On a baseline 200 long, a click 50 along it with text 120 wide gives 50 / 200 * 120 = 30.
  const double reach = (off.x * along.x + off.y * along.y) / length / length * drawn;
  qsizetype best = 0;
  double nearest = std::abs(reach);
  for (qsizetype i = 1; i <= text.size(); ++i) {
    const double distance = std::abs(metrics.horizontalAdvance(text.left(i)) - reach);
    // A tie keeps the earlier boundary.
    if (distance < nearest) {
      nearest = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace veldomark::app
