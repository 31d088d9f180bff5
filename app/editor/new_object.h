// The blocks that new objects are drawn as, by insert code: their shape, their restrictions, the size that a click
// gives them and how they turn with the page.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>

#include "app/editing/insert_codes.h"
#include "app/ui/diagram/block_restrictions.h"

namespace veldomark::app {

class DiagramItem;

struct InsertLook {
  InsertKind kind = InsertKind::kShape;
  /// Empty for the codes whose click keeps the size that the canvas gives.
  std::optional<QSizeF> click_size;
  BlockRestrictions restrictions;
  double rotation_step = 1;
  /// Drawn as a turned box, which follows the page's rotation; lines and curves do not.
  bool box = true;
};

/// Empty for unknown codes.
std::optional<InsertLook> InsertLookOf(int code);

/// The block that the user starts drawing at `drawn`.
std::unique_ptr<DiagramItem> MakeInsertBlock(int code, const QRectF& drawn);

/// Gives a drawn block its restrictions and, placed by a click, its click size; then turns a box by `page_angle`
/// (the display's rotation plus the page's) so that it lies in the page's own frame and covers what was drawn.
void FinishInsertBlock(DiagramItem& block, int code, bool by_click, int page_angle);

}  // namespace veldomark::app
