/*
 * Converts between a rectangle's own unturned coordinates and the scene, places its handles and
 * works out the frame that a handle drag gives. A drag brings the pointer into the unturned
 * rectangle, moves edges there, and maps the new centre back. The functions keep no state:
 * DragBoxHandle takes the frame from the start of the drag and returns a new one.
 */
#include "app/ui/diagram/box_frame.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace veldomark::app {
namespace {

// QTransform products apply from left to right: centre to the origin, turn, then back. Since y
// points down, a positive angle turns clockwise.
QTransform Turn(const BoxFrame& frame) {
  const QPointF centre = frame.rect.center();
  return QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(frame.angle) *
         QTransform::fromTranslate(centre.x(), centre.y());
}

// Handles run clockwise from the top-left corner: 0 to 2 along the top, 3 on the right, 4 to 6
// along the bottom from right to left, 7 on the left.
bool MovesLeft(int handle) { return handle == 0 || handle == 6 || handle == 7; }
bool MovesRight(int handle) { return handle >= 2 && handle <= 4; }
bool MovesTop(int handle) { return handle >= 0 && handle <= 2; }
bool MovesBottom(int handle) { return handle >= 4 && handle <= 6; }

}  // namespace

double NormalizeAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double result = std::fmod(degrees, 360.0);
  if (result < 0) result += 360;
  // A tiny negative angle plus 360 can round to exactly 360; this keeps the result below it. An
  // ordinary -90 becomes 270.
  return result >= 360 ? 0 : result;
}

QPointF BoxFrame::Map(QPointF unturned) const { return Turn(*this).map(unturned); }
QPointF BoxFrame::Unmap(QPointF scene) const { return Turn(*this).inverted().map(scene); }

QPointF BoxFrame::MapGrid(QPointF grid_point, QSizeF grid) const {
  // A grid without width puts the point on the left edge instead of dividing by zero.
  const double x = grid.width() > 0 ? grid_point.x() / grid.width() : 0;
  const double y = grid.height() > 0 ? grid_point.y() / grid.height() : 0;
  return Map({rect.left() + x * rect.width(), rect.top() + y * rect.height()});
}

QPolygonF BoxFrame::Corners() const {
  return QPolygonF({Map(rect.topLeft()), Map(rect.topRight()), Map(rect.bottomRight()), Map(rect.bottomLeft())});
}

QPointF BoxHandlePoint(const BoxFrame& frame, int handle, double rotation_offset) {
  const QRectF& r = frame.rect;
  const double cx = r.center().x();
  const double cy = r.center().y();
  static constexpr int kColumn[] = {0, 1, 2, 2, 2, 1, 0, 0};
  static constexpr int kRow[] = {0, 0, 0, 1, 2, 2, 2, 1};
  if (handle == kRotationHandle) return frame.Map({cx, r.top() - rotation_offset});
  // Other numbers give the centre and so never index the tables below.
  if (handle < 0 || handle >= kRotationHandle) return frame.Map(r.center());
  const double xs[] = {r.left(), cx, r.right()};
  const double ys[] = {r.top(), cy, r.bottom()};
  return frame.Map({xs[kColumn[handle]], ys[kRow[handle]]});
}

bool HandleChangesWidth(int handle) { return MovesLeft(handle) || MovesRight(handle); }
bool HandleChangesHeight(int handle) { return MovesTop(handle) || MovesBottom(handle); }

BoxFrame DragBoxHandle(const BoxFrame& start, int handle, QPointF pointer, const HandleDragRules& rules) {
  if (!std::isfinite(pointer.x()) || !std::isfinite(pointer.y())) return start;
  if (handle == kRotationHandle) {
    const QPointF centre = start.Map(start.rect.center());
    const QPointF d = pointer - centre;
    // A pointer exactly on the centre has no direction.
    if (d.isNull()) return start;
    const double step = rules.rotation_step > 0 ? rules.rotation_step : 1;
    // atan2 counts from the right, but the rotation handle stands above the box, hence the 90: a
    // pointer straight above gives -90 + 90 = 0. With a step of 15, 52 degrees rounds to 45.
    const double degrees = std::atan2(d.y(), d.x()) * 180 / M_PI + 90;
    BoxFrame turned = start;
    turned.angle = NormalizeAngle(std::round(degrees / step) * step);
    return turned;
  }
  if (handle < 0 || handle > 7) return start;
  const QPointF p = start.Unmap(pointer);
  double left = start.rect.left();
  double right = start.rect.right();
  double top = start.rect.top();
  double bottom = start.rect.bottom();
  const double min_w = std::max(rules.min_width, 0.0);
  const double min_h = std::max(rules.min_height, 0.0);
  // An edge stops at the minimum size and cannot cross the opposite one: with right at 100 and a
  // minimum of 10, a pointer at 120 leaves left at 90.
  if (MovesLeft(handle)) left = std::min(p.x(), right - min_w);
  if (MovesRight(handle)) right = std::max(p.x(), left + min_w);
  if (MovesTop(handle)) top = std::min(p.y(), bottom - min_h);
  if (MovesBottom(handle)) bottom = std::max(p.y(), top + min_h);
  if (rules.keep_ratio && start.rect.width() > 0 && start.rect.height() > 0) {
    const double ratio = start.rect.width() / start.rect.height();
    const bool corner = HandleChangesWidth(handle) && HandleChangesHeight(handle);
    double width = right - left;
    double height = bottom - top;
    // At a corner the dimension with the larger scale leads: 200 x 100 dragged to 300 x 120
    // compares 1.5 with 1.2, so the height becomes 150. A side handle leads with the dimension it
    // moves.
    if (corner ? width / start.rect.width() >= height / start.rect.height() : HandleChangesWidth(handle)) {
      height = width / ratio;
    } else {
      width = height * ratio;
    }
    // The opposite side stays; a side handle grows the other dimension about the middle.
    if (MovesLeft(handle))
      left = right - width;
    else if (MovesRight(handle))
      right = left + width;
    else {
      const double cx = start.rect.center().x();
      left = cx - width / 2;
      right = cx + width / 2;
    }
    if (MovesTop(handle))
      top = bottom - height;
    else if (MovesBottom(handle))
      bottom = top + height;
    else {
      const double cy = start.rect.center().y();
      top = cy - height / 2;
      bottom = cy + height / 2;
    }
  }
  // The unturned rectangle is in the start's frame: turn its centre there, so that the fixed side stays put.
  const QRectF moved(QPointF(left, top), QPointF(right, bottom));
  // The result turns about its own centre, which has moved. For a 100 x 100 box at the origin,
  // turned by 90 and widened to 150 on the right, the centre (75, 50) maps to (50, 75), and the
  // left side's middle stays at (50, 0).
  const QPointF centre = start.Map(moved.center());
  BoxFrame result;
  result.angle = start.angle;
  result.rect = QRectF(centre.x() - moved.width() / 2, centre.y() - moved.height() / 2, moved.width(), moved.height());
  return result;
}

}  // namespace veldomark::app
