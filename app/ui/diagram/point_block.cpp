/*
 * Draws, hit-tests and edits an item made of a list of points. Path turns the points into a line,
 * curve, arc or polygon; drawing, hits and both boxes are worked out from it on demand, so no
 * outline is stored. Every edit goes through SetPoints, which announces the geometry change, keeps
 * the coordinates finite and emits Changed.
 */
#include "app/ui/diagram/point_block.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace veldomark::app {
namespace {

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

/// The circle through three points, as an arc from the first to the third through the second; a straight line when
/// they are in a row.
void AddArc(QPainterPath& path, QPointF a, QPointF b, QPointF c) {
  // Four times the signed area of the triangle, so near zero when no circle exists. For (0,0),
  // (1,1), (2,0) it is -4, which gives the centre (1,0) and the radius 1.
  const double d = 2 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
  if (std::abs(d) < 1e-9) {
    path.lineTo(c);
    return;
  }
  const auto sq = [](QPointF p) { return p.x() * p.x() + p.y() * p.y(); };
  const QPointF centre((sq(a) * (b.y() - c.y()) + sq(b) * (c.y() - a.y()) + sq(c) * (a.y() - b.y())) / d,
                       (sq(a) * (c.x() - b.x()) + sq(b) * (a.x() - c.x()) + sq(c) * (b.x() - a.x())) / d);
  const double radius = std::hypot(a.x() - centre.x(), a.y() - centre.y());
  // Qt's angles run counter-clockwise with y upward on the screen.
  const auto angle = [&](QPointF p) { return -std::atan2(p.y() - centre.y(), p.x() - centre.x()) * 180 / M_PI; };
  const double start = angle(a);
  // Adding 720 keeps fmod's argument positive. If the second point comes after the third, the arc
  // has to run the other way. The points above give sweeps of 90 and 180, so 180 stays; with
  // (1,-1) in the middle the first is 270 and the sweep becomes -180.
  double sweep_to_b = std::fmod(angle(b) - start + 720, 360);
  double sweep = std::fmod(angle(c) - start + 720, 360);
  if (sweep_to_b > sweep) sweep -= 360;
  path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, sweep);
}

}  // namespace

PointBlock::PointBlock(PointStyle style, std::vector<QPointF> points) : style_(style) { SetPoints(std::move(points)); }

void PointBlock::SetPoints(std::vector<QPointF> points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    // points_ is still the old list here and supplies the replacement; an index beyond it gets the
    // origin.
    if (!Finite(points[i])) points[i] = i < points_.size() ? points_[i] : QPointF();
  }
  prepareGeometryChange();
  points_ = std::move(points);
  update();
  emit Changed();
}

void PointBlock::AddPoint(QPointF point) {
  if (!Finite(point)) return;
  std::vector<QPointF> points = points_;
  points.push_back(point);
  SetPoints(std::move(points));
}

QPainterPath PointBlock::Path() const {
  QPainterPath path;
  if (points_.empty()) return path;
  path.moveTo(points_[0]);
  const std::size_t n = points_.size();
  switch (style_) {
    case PointStyle::kCurveFromStart:
      if (n >= 3) {
        path.cubicTo(points_[0], points_[1], points_[2]);
        return path;
      }
      break;
    case PointStyle::kCurveToEnd:
      if (n >= 3) {
        path.cubicTo(points_[1], points_[2], points_[2]);
        return path;
      }
      break;
    case PointStyle::kBezier:
      if (n >= 4) {
        path.cubicTo(points_[1], points_[2], points_[3]);
        return path;
      }
      break;
    case PointStyle::kArc:
      if (n >= 3) {
        AddArc(path, points_[0], points_[1], points_[2]);
        return path;
      }
      break;
    default:
      break;
  }
  // Curves and arcs with too few points also end up here: three points of a kBezier give two
  // straight segments.
  for (std::size_t i = 1; i < n; ++i) path.lineTo(points_[i]);
  if (style_ == PointStyle::kPolygon) path.closeSubpath();
  return path;
}

QPointF PointBlock::HandlePoint(int handle, double /*rotation_offset*/) const {
  return handle >= 0 && handle < HandleCount() ? points_[static_cast<std::size_t>(handle)] : QPointF();
}

void PointBlock::BeginHandleDrag(int handle) { drag_origin_ = HandlePoint(handle, 0); }

void PointBlock::DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& /*rules*/) {
  if (handle < 0 || handle >= HandleCount()) return;
  std::vector<QPointF> points = points_;
  // The shift is added to the point's place at BeginHandleDrag, not to its present one, so
  // successive steps do not pile up: origin (10,10), start (12,11) and pointer (20,15) give
  // (18,14).
  points[static_cast<std::size_t>(handle)] = drag_origin_ + (pointer - start);
  SetPoints(std::move(points));
}

void PointBlock::Translate(QPointF delta) {
  std::vector<QPointF> points = points_;
  for (QPointF& point : points) point += delta;
  SetPoints(std::move(points));
}

bool PointBlock::Hits(QPointF scene, double tolerance) const {
  const QPainterPath path = Path();
  if (style_ == PointStyle::kPolygon && path.contains(scene)) return true;
  QPainterPathStroker stroker;
  // A stroke reaches half its width to each side, hence twice the tolerance.
  stroker.setWidth(2 * tolerance);
  return stroker.createStroke(path).contains(scene);
}

QRectF PointBlock::SceneBox() const { return Path().boundingRect(); }

QRectF PointBlock::boundingRect() const {
  const double margin = 3 + PenWidth() / 2;
  // A curve stays within the hull of its control points, so this rectangle holds the whole path;
  // the margin makes room for the pen.
  return Path().controlPointRect().adjusted(-margin, -margin, margin, margin);
}

void PointBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  painter->setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = Path();
  if (style_ == PointStyle::kPolygon) painter->fillPath(path, FillColor());
  painter->strokePath(path, OutlinePen(Marked() ? FillColor() : PenColor(), 2));
}

}  // namespace veldomark::app
