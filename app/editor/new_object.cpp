#include "app/editor/new_object.h"

#include <utility>

#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"

namespace veldomark::app {

void FinishInsertBlock(DiagramItem& block, const InsertLook& look, bool by_click, int page_angle) {
  block.SetRestrictions(look.restrictions);
  block.SetRotationStep(look.rotation_step);
  if (auto* points = dynamic_cast<PointBlock*>(&block)) {
    // A clicked line or curve gets a length of its own; the control points of a drawn curve lie between its ends.
    std::vector<QPointF> p = points->Points();
    if (points->Style() == PointStyle::kFreeHand) return;
    if (p.size() >= 2 && by_click) p.back() = p.front() + QPointF(100, 0);
    if (p.size() == 3 && points->Style() == PointStyle::kArc) {
      const QPointF chord = p[2] - p[0];
      p[1] = (p[0] + p[2]) / 2 + QPointF(chord.y(), -chord.x()) / 4;
    }
    if (p.size() == 4) {
      p[1] = p[0] + (p[3] - p[0]) / 3 + QPointF(0, -30);
      p[2] = p[0] + (p[3] - p[0]) * 2 / 3 + QPointF(0, 30);
    }
    points->SetPoints(std::move(p));
    return;
  }
  auto* box = dynamic_cast<BoxBlock*>(&block);
  if (!box || !look.box) return;
  BoxFrame frame = box->Frame();
  const int a = static_cast<int>(NormalizeAngle(page_angle));
  const bool quarter = a == 90 || a == 270;
  if (by_click && look.click_size) {
    const QSizeF size = quarter ? look.click_size->transposed() : *look.click_size;
    frame.rect.setSize(size);
  }
  if (quarter) {
    // Turned about its centre with its size exchanged, the block covers what was drawn on the screen.
    const QPointF anchor =
        frame.rect.topLeft() + (a == 90 ? QPointF(frame.rect.width(), 0) : QPointF(0, frame.rect.height()));
    frame.rect.setSize(frame.rect.size().transposed());
    frame.angle = a;
    const QPointF first = BoxHandlePoint(frame, 0, 0);
    frame.rect.translate(anchor - first);
  } else {
    frame.angle = a;
  }
  box->SetFrame(frame);
}

}  // namespace veldomark::app
