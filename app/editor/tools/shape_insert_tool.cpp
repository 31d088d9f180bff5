#include "app/editor/tools/shape_insert_tool.h"

#include "app/editor/editor_surface.h"

namespace veldomark::app {

void ShapeInsertTool::Drawn(TDocItem& /*document*/) {
  // A circle keeps its ratio, and the keep-ratio commands show it.
  if (Code() == insert_code::kCircle) surface_.Selected().SetKeepRatio(true);
}

void ShapeInsertTool::KeepRatio(bool keep) {
  // A free-hand stroke keeps the points it was drawn with.
  if (Code() != insert_code::kFreeHand) InsertTool::KeepRatio(keep);
}

void ShapeInsertTool::ShowLook() {
  if (!block_ || Code() != insert_code::kFreeHand) {
    InsertTool::ShowLook();
    return;
  }
  // A stroke is its pen alone.
  InsertTool::ShowLook();
  const QColor pen = surface_.Look().border_color;
  block_->SetColors(pen.isValid() ? pen : QColor(Qt::transparent), QColor(Qt::transparent));
}

}  // namespace veldomark::app
