#include <iterator>

#include "app/editor/tools/editor_tool.h"
#include "app/ui/diagram/diagram_view.h"

namespace veldomark::app {
namespace {

/// In the order of the handles: the corners and sides, then the one that turns and the one that moves the centre.
constexpr Qt::CursorShape kHandleCursors[] = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor,
    Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::CrossCursor,   Qt::PointingHandCursor};

}  // namespace

Qt::CursorShape HandleCursor(const DiagramView& canvas, const DiagramItem& item, QPoint pixel) {
  const int handle = canvas.HandleAt(item, pixel);
  if (handle >= 0 && handle < static_cast<int>(std::size(kHandleCursors))) return kHandleCursors[handle];
  return item.Restrictions().no_move ? Qt::CrossCursor : Qt::SizeAllCursor;
}

}  // namespace veldomark::app
