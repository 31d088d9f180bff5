/*
 * Moves the other blocks of a line along while one of them is turned or resized. Each call starts
 * again from the frames recorded at the press, not from the last result, so repeated calls during
 * a drag don't compound the change.
 */
#include "app/editor/line_blocks.h"

#include <QTransform>

#include "app/ui/diagram/box_block.h"

namespace veldomark::app {

void LineBlocks::Follow(const std::string& pressed_id, const BoxBlock& pressed,
                        const std::map<std::string, BoxBlock*>& blocks, int handle) const {
  const auto from = start_.find(pressed_id);
  if (from == start_.end()) return;
  const BoxFrame& was = from->second;
  const BoxFrame& now = pressed.Frame();
  for (const auto& [id, block] : blocks) {
    const auto start = start_.find(id);
    if (id == pressed_id || !block || start == start_.end()) continue;
    BoxFrame frame = start->second;
    const QPointF centre = frame.rect.center();
    if (handle == kRotationHandle) {
      const QPointF pivot = was.rect.center();
      // Factors apply left to right: the old centre goes to the origin, the turn is made there,
      // and the centre goes back.
      const QTransform turn = QTransform::fromTranslate(-pivot.x(), -pivot.y()) *
                              QTransform().rotate(now.angle - was.angle) *
                              QTransform::fromTranslate(pivot.x(), pivot.y());
      frame.rect.moveCenter(turn.map(centre));
      frame.angle += now.angle - was.angle;
    } else {
      if (!(was.rect.width() > 0) || !(was.rect.height() > 0)) continue;
      // Where the block's centre stood within the pressed block's unturned box, taken to where that box is now.
      const QPointF at = was.Unmap(centre) - was.rect.topLeft();
      // A pressed box widened from 100 to 150 gives 1.5: a 40 wide block centred 120 along becomes
      // 60 wide centred at 180, still touching at 150.
      const double sx = now.rect.width() / was.rect.width(), sy = now.rect.height() / was.rect.height();
      frame.rect.setSize({frame.rect.width() * sx, frame.rect.height() * sy});
      frame.rect.moveCenter(now.Map(now.rect.topLeft() + QPointF(at.x() * sx, at.y() * sy)));
    }
    block->SetFrame(frame);
  }
}

}  // namespace veldomark::app
