// The blocks that new objects are drawn as, by insert code: their shape, their restrictions, the size that a click
// gives them and how they turn with the page.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>

#include "app/ui/diagram/block_restrictions.h"

namespace veldomark::app {

class DiagramItem;

/// What a new object is, by the hundreds and tens of its insert code.
enum class InsertKind { kText = 0, kField = 2, kAnnotation = 3, kImage = 4, kShape = 5, kBarcode = 6 };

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
