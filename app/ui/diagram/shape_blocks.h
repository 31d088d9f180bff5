// Box blocks drawn in a shape of their own: the nine arrows, the ellipse and the rounded rectangle. Each gives its
// outline through the box's frame, so it moves, resizes and turns as any box does.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/diagram/arrow_shapes.h"
#include "app/ui/diagram/box_block.h"

namespace veldomark::app {

/// An arrow has a tenth handle, on its shaft, after the box's nine.
inline constexpr int kShaftHandle = kBoxHandleCount;

class ArrowBlock : public BoxBlock {
  Q_OBJECT

 public:
  explicit ArrowBlock(ArrowKind kind, const BoxFrame& frame = {QRectF(0, 0, 100, 50), 0});

  const ArrowShaft& Shaft() const { return shaft_; }
  void SetShaft(const ArrowShaft& shaft);
  /// The shaft that a shaft-handle drag shows while it lasts; the stored one otherwise.
  const ArrowShaft& EffectiveShaft() const { return dragged_ ? *dragged_ : shaft_; }

  /// The outline in scene coordinates, in order and closed, as the page will get it.
  std::vector<QPointF> OutlinePoints() const;
  std::vector<LinkPoint> LinkPoints() const;

  QPainterPath Outline() const override;
  int HandleCount() const override { return kBoxHandleCount + 1; }
  QPointF HandlePoint(int handle, double rotation_offset) const override;
  void BeginHandleDrag(int handle) override;
  void DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& rules) override;
  void EndHandleDrag(int handle, bool moved) override;

 private:
  ArrowShaft shaft_;
  std::optional<ArrowShaft> dragged_;
};

class EllipseBlock : public BoxBlock {
  Q_OBJECT

 public:
  explicit EllipseBlock(const BoxFrame& frame = {QRectF(0, 0, 32, 32), 0});
  QPainterPath Outline() const override;
};

/// Its ends are rounded by half its height.
class RoundedBlock : public BoxBlock {
  Q_OBJECT

 public:
  explicit RoundedBlock(const BoxFrame& frame = {QRectF(0, 0, 100, 50), 0});
  QPainterPath Outline() const override;
  /// Anywhere inside its rectangle, the corners included.
  bool Hits(QPointF scene, double tolerance) const override;
};

/// A shaped block that the canvas offers by name, as insertions and previews ask for it.
struct ShapeEntry {
  QString id;  ///< "TStandardArrowBlock", ..., "TEllipseBlock", "TSquareRoundBlock".
  QString caption;
  QString category;  ///< "Arrows" or "Primitive".
  std::function<std::unique_ptr<BoxBlock>()> make;
};

/// The nine arrows (Standard, Double, Quad, Triple, Chevron, BlockSingle, BlockDouble, CornerSingle, CornerDouble),
/// then the ellipse and the rounded rectangle.
const std::vector<ShapeEntry>& Shapes();
/// Null for a name that is not among them.
std::unique_ptr<BoxBlock> MakeShape(const QString& id);

}  // namespace veldomark::app
