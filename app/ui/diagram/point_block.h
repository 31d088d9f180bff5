// Lines, curves, poly-lines and polygons: one item over a list of points, with a handle on each point.
#pragma once

#include <QPainterPath>
#include <vector>

#include "app/ui/diagram/diagram_item.h"

namespace veldomark::app {

enum class PointStyle {
  kLine,            ///< Two points.
  kCurveFromStart,  ///< Start, control, end: the first control point is the start.
  kCurveToEnd,      ///< Start, control, end: the second control point is the end.
  kBezier,          ///< Start, two control points, end.
  kArc,             ///< The circular arc through three points.
  kPolyLine,
  kPolygon,   ///< Closed.
  kFreeHand,  ///< A stroke drawn with the pointer held down: a point for each step of the pointer.
};

class PointBlock : public DiagramItem {
  Q_OBJECT

 public:
  PointBlock(PointStyle style, std::vector<QPointF> points);

  PointStyle Style() const { return style_; }
  const std::vector<QPointF>& Points() const { return points_; }
  /// Points that are not finite are left where they were.
  void SetPoints(std::vector<QPointF> points);
  void AddPoint(QPointF point);
  QPainterPath Path() const;

  int HandleCount() const override { return static_cast<int>(points_.size()); }
  QPointF HandlePoint(int handle, double rotation_offset) const override;
  void DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& rules) override;
  void BeginHandleDrag(int handle) override;
  void Translate(QPointF delta) override;
  bool Hits(QPointF scene, double tolerance) const override;
  QRectF SceneBox() const override;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  PointStyle style_;
  std::vector<QPointF> points_;
  QPointF drag_origin_;
};

}  // namespace veldomark::app
