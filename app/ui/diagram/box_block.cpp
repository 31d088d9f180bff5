/*
 * Keeps a turned rectangle and draws it in scene coordinates, as a filled shape or with a picture
 * inside. Translate and DragHandle both go through SetFrame, which cleans the values and announces
 * real changes only. Hit testing, the bounding rectangle and painting start from the virtual
 * Outline, so a derived shape that overrides it changes all three.
 */
#include "app/ui/diagram/box_block.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace veldomark::app {

BoxBlock::BoxBlock(const BoxFrame& frame) { SetFrame(frame); }

void BoxBlock::SetFrame(BoxFrame frame) {
  QRectF r = frame.rect;
  const bool finite =
      std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
  // An unusable rectangle collapses at the present position, so NaN or infinity never reaches the
  // scene.
  if (!finite) r = QRectF(frame_.rect.topLeft(), QSizeF(0, 0));
  if (r.width() < 0 || r.height() < 0)
    r = QRectF(r.topLeft(), QSizeF(std::max(r.width(), 0.0), std::max(r.height(), 0.0)));
  frame.rect = r;
  // Normalized before the comparison, so that turning from 0 to 360 degrees counts as no change.
  frame.angle = NormalizeAngle(frame.angle);
  if (frame == frame_) return;
  // The scene must hear of this while boundingRect still gives the old area; after the assignment
  // its index would be stale.
  prepareGeometryChange();
  frame_ = frame;
  update();
  emit Changed();
}

void BoxBlock::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void BoxBlock::SetOpaquePicture(bool opaque) {
  opaque_picture_ = opaque;
  update();
}

QPainterPath BoxBlock::Outline() const {
  QPainterPath path;
  path.addPolygon(frame_.Corners());
  path.closeSubpath();
  return path;
}

QPointF BoxBlock::HandlePoint(int handle, double rotation_offset) const {
  return BoxHandlePoint(frame_, handle, rotation_offset);
}

void BoxBlock::BeginHandleDrag(int /*handle*/) { drag_start_ = frame_; }

// Computed from the frame saved by BeginHandleDrag, which must come first, and not from the
// present one, so rounding and limits do not add up over a drag.
void BoxBlock::DragHandle(int handle, QPointF /*start*/, QPointF pointer, const HandleDragRules& rules) {
  SetFrame(DragBoxHandle(drag_start_, handle, pointer, rules));
}

void BoxBlock::Translate(QPointF delta) {
  BoxFrame moved = frame_;
  moved.rect.translate(delta);
  SetFrame(moved);
}

bool BoxBlock::Hits(QPointF scene, double tolerance) const {
  const QPainterPath outline = Outline();
  if (outline.contains(scene)) return true;
  QPainterPathStroker stroker;
  // The stroke lies half on each side of the outline, so a tolerance of 3 needs a width of 6.
  stroker.setWidth(2 * tolerance);
  return stroker.createStroke(outline).contains(scene);
}

QRectF BoxBlock::boundingRect() const {
  // Half the pen lies outside the outline; a pen of 4 gives a margin of 4.
  const double margin = 2 + PenWidth() / 2;
  return Outline().boundingRect().adjusted(-margin, -margin, margin, margin);
}

void BoxBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  painter->setRenderHint(QPainter::Antialiasing);
  const QPainterPath outline = Outline();
  if (!picture_.isNull()) {
    painter->save();
    const QPointF centre = frame_.rect.center();
    // The outline is already turned but the picture's rectangle is not, so the painter turns about
    // the centre here and is restored before the stroke.
    painter->translate(centre);
    painter->rotate(frame_.angle);
    painter->translate(-centre);
    if (opaque_picture_) painter->fillRect(frame_.rect, Qt::white);
    painter->drawImage(frame_.rect, picture_);
    painter->restore();
  } else {
    painter->fillPath(outline, FillColor());
  }
  painter->strokePath(outline, OutlinePen(PenColor(), 0));
  if (Marked()) {
    // A small flag in the top-left corner tells a part shown without the rest of its group.
    const QRectF& r = frame_.rect;
    // Mapped through the frame, so the flag turns with the box.
    const QPolygonF flag({frame_.Map(r.topLeft() + QPointF(1, 1)), frame_.Map(r.topLeft() + QPointF(9, 1)),
                          frame_.Map(r.topLeft() + QPointF(1, 5))});
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 26, 26, 128));
    painter->drawPolygon(flag);
  }
}

}  // namespace veldomark::app
