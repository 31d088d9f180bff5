// The blocks that new objects are drawn as: their restrictions, the size that a click gives them and how they turn
// with the page. Each insert tool says what its codes' blocks are.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

#include "app/ui/diagram/block_restrictions.h"

namespace veldomark::app {

class DiagramItem;

struct InsertLook {
  /// Empty for the codes whose click keeps the size that the canvas gives.
  std::optional<QSizeF> click_size;
  BlockRestrictions restrictions;
  double rotation_step = 1;
  /// Drawn as a turned box, which follows the page's rotation; lines and curves do not.
  bool box = true;
};

/// Gives a drawn block its restrictions and, placed by a click, its click size; then turns a box by `page_angle`
/// (the display's rotation plus the page's) so that it lies in the page's own frame and covers what was drawn.
void FinishInsertBlock(DiagramItem& block, const InsertLook& look, bool by_click, int page_angle);

}  // namespace veldomark::app
