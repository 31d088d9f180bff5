/*
 * Draws and handles the two blocks of the preview: the new page, which is fixed and lies at the
 * back, and the content, which can be moved, resized and turned. Both keep an unturned rectangle
 * and a separate angle in their frame, so painting turns the painter, and dragging maps the
 * pointer back, before using the rectangle. The content's rotation centre is held as percentages
 * of that rectangle, and thus keeps its relative place when the block is resized.
 */
#include "app/tools/layout/preview_blocks.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>

#include "app/model/translation.h"
#include "app/tools/layout/preview_geometry.h"

namespace veldomark::app {
namespace {

// The mark of the top edge, in pixels of the screen.
constexpr double kMarkHalfBase = 24;
constexpr double kMarkDepth = 34;
constexpr double kFillOpacity = 0.8;

QBrush BackgroundBrush(const BackgroundSettings& background, const QRectF& r) {
  if (background.action == BackgroundAction::kDelete) return Qt::white;
  if (background.style == BackgroundStyle::kSolid) return background.start;
  // Left to right is the horizontal style, which needs no case of its own; the styles below only
  // move the ends of the line.
  QPointF from = r.topLeft(), to = r.topRight();
  if (background.style == BackgroundStyle::kVertical) to = r.bottomLeft();
  if (background.style == BackgroundStyle::kDiagonalForward) to = r.bottomRight();
  if (background.style == BackgroundStyle::kDiagonalBackward) {
    from = r.topRight();
    to = r.bottomLeft();
  }
  QLinearGradient gradient(from, to);
  gradient.setColorAt(0, background.start);
  gradient.setColorAt(1, background.end);
  return gradient;
}

}  // namespace

MediaBlock::MediaBlock() {
  SetName("PageMedia");
  setToolTip(Tr("Média"));
  SetRestrictions({.no_move = true,
                   .no_resize = true,
                   .no_rotation = true,
                   .no_rotation_centre_move = true,
                   .keep_ratio = true,
                   .no_delete = true,
                   .no_select = true,
                   .no_edit = true});
  SetTransparency(50);
  // Beneath items at the default depth of 0, so the page does not cover the content.
  setZValue(-1);
}

void MediaBlock::SetBackground(const BackgroundSettings& background) {
  background_ = background;
  update();
}

void MediaBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  const QRectF& r = Frame().rect;
  // The length of one screen pixel in the block's units: at a zoom of 2 it is 0.5, so the mark's
  // half base of 24 pixels becomes 12 units. The lower bound prevents a division by zero.
  const double pixel =
      1 / std::max(QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()), 1e-6);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QPointF centre = r.center();
  // Turns about the rectangle's centre; the background and the mark turn along, so the mark stays
  // on the page's own top edge.
  painter->translate(centre);
  painter->rotate(Frame().angle);
  painter->translate(-centre);
  QPainterPath shape;
  shape.addRect(r);
  const double middle = r.center().x();
  const double top = r.top() + pixel;
  // The first point is repeated at the end, since addPolygon() leaves the outline open.
  shape.addPolygon(
      QPolygonF({QPointF(middle - kMarkHalfBase * pixel, top), QPointF(middle + kMarkHalfBase * pixel, top),
                 QPointF(middle, r.top() + kMarkDepth * pixel), QPointF(middle - kMarkHalfBase * pixel, top)}));
  painter->setOpacity(kFillOpacity);
  painter->fillRect(r, BackgroundBrush(background_, r));
  // Only the fill is translucent; the outlines need the full opacity back.
  painter->setOpacity(1);
  QPen pen(Qt::white, 0);
  pen.setCosmetic(true);
  painter->strokePath(shape, pen);
  pen.setColor(QColor(0, 0, 0, 90));
  painter->setPen(pen);
  painter->drawRect(r.adjusted(-pixel, -pixel, pixel, pixel));
  painter->restore();
}

ContentBlock::ContentBlock() {
  SetName("PageContent");
  setToolTip(Tr("Contenu"));
  // While the rotation centre is locked, as here at first, DragHandle() ignores the centre handle.
  SetRestrictions({.no_rotation_centre_move = true, .keep_ratio = true, .no_delete = true, .no_edit = true});
  SetRotationStep(1);
}

// Emits no Changed(), unlike a drag, so setting the centre from code is not reported as the user's
// edit.
void ContentBlock::SetCentrePercent(QPointF percent) {
  centre_ = percent;
  update();
}

QPointF ContentBlock::Centre() const { return AnchorPoint(Frame(), centre_); }

QPointF ContentBlock::HandlePoint(int handle, double rotation_offset) const {
  return handle == kCentreHandle ? Centre() : BoxBlock::HandlePoint(handle, rotation_offset);
}

void ContentBlock::DragHandle(int handle, QPointF start, QPointF pointer, const HandleDragRules& rules) {
  if (handle != kCentreHandle) return BoxBlock::DragHandle(handle, start, pointer, rules);
  const QRectF& r = Frame().rect;
  // An empty rectangle would make the percentages below divide by zero.
  if (Restrictions().no_rotation_centre_move || r.isEmpty()) return;
  const QPointF at = Frame().Unmap(pointer) - r.topLeft();
  // In a block of 200 x 100, a pointer 50 right of and 25 below the corner gives 25 % and 25 %;
  // one 10 left of the edge gives 0 %, so the centre never leaves the content.
  SetCentrePercent(
      {std::clamp(100 * at.x() / r.width(), 0.0, 100.0), std::clamp(100 * at.y() / r.height(), 0.0, 100.0)});
  emit Changed();
}

}  // namespace veldomark::app
