/*
 * Draws a tool's pointer at run time: a small cross-hair in the top-left part and a framed badge
 * with the tool's icon below and to the right. LoadCursor paints the picture and asks BadgeOf for
 * the icon, which comes from a table indexed by the tool's distance from kRotate. A
 * QGuiApplication must exist, since the picture is sized by its pixel ratio.
 */
#include "app/ui/cursors.h"

#include <QGuiApplication>
#include <QPainter>

#include "app/ui/flat_style.h"
#include "app/ui/icons.h"
#include "app/ui/theme.h"

namespace veldomark::app {
namespace {

constexpr int kCursorSize = 32;
constexpr int kHotSpot = 6;

/// In the order of ToolCursor, from kRotate.
constexpr Icon kEditorBadges[] = {
    Icon("rotate-right"),
    Icon("field-text"),
    Icon("field-list"),
    Icon("field-combo"),
    Icon("field-check"),
    Icon("field-radio"),
    Icon("field-button"),
    Icon("signature"),
    Icon("annot-free-text"),
    Icon("annot-note"),
    Icon("annotations"),
    Icon("question"),
    Icon("annot-caret"),
    Icon("password"),
    Icon("annot-new-paragraph"),
    Icon("annot-paragraph"),
    Icon("annot-stamp"),
    Icon("image"),
    Icon("shape-rectangle"),
    Icon("shape-rounded"),
    Icon("shape-line"),
    Icon("shape-polyline"),
    Icon("shape-polygon"),
    Icon("shape-circle"),
    Icon("shape-ellipse"),
    Icon("shape-arc"),
    Icon("shape-pie"),
    Icon("shape-curve"),
    Icon("arrow-single"),
    Icon("arrow-double"),
    Icon("arrow-triple"),
    Icon("arrow-quad"),
    Icon("arrow-block"),
    Icon("arrow-double"),
    Icon("arrow-corner"),
    Icon("arrow-corner-double"),
    Icon("arrow-chevron"),
    Icon("pencil"),
    Icon("barcode"),
    Icon("text"),
};
// Catches a tool added without its icon, though not two icons in the wrong order: kRotate is 100
// and kAddText 139, so 40 entries are needed.
static_assert(std::ssize(kEditorBadges) == int(ToolCursor::kAddText) - int(ToolCursor::kRotate) + 1);

// The first two tools are numbered 51 and 52, below the table's base of 100, and must be handled
// before the subtraction gives a negative index. kAddFieldText, 101, reads entry 1.
Icon BadgeOf(ToolCursor tool) {
  if (tool == ToolCursor::kPickColor) return Icon("pick-color");
  if (tool == ToolCursor::kZoomArea) return Icon("magnifier");
  return kEditorBadges[static_cast<int>(tool) - static_cast<int>(ToolCursor::kRotate)];
}

}  // namespace

QCursor LoadCursor(ToolCursor tool) {
  const double scale = qApp->devicePixelRatio();
  // At a scale of 2 this is 64 x 64 device pixels, still painted in 32 x 32 logical units.
  QPixmap picture(QSize(kCursorSize, kCursorSize) * scale);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::transparent);

  QPainter painter(&picture);
  // White goes first, one unit larger on every side, so that the black arms keep a light rim on
  // dark pages. Each arm covers units 1 to 11, which centres it on the hot spot at 6.
  for (const auto& [color, margin] : {std::pair(Qt::white, 1), std::pair(Qt::black, 0)}) {
    const QMargins halo(margin, margin, margin, margin);
    painter.fillRect(QRect(1, kHotSpot, kHotSpot * 2 - 1, 1) + halo, color);
    painter.fillRect(QRect(kHotSpot, 1, 1, kHotSpot * 2 - 1) + halo, color);
  }
  const QRect badge(12, 12, 20, 20);
  DrawSurface(painter, badge, Theme::Colors().window, Theme::Colors().border);
  LoadIcon(BadgeOf(tool)).paint(&painter, badge.adjusted(2, 2, -2, -2));
  painter.end();
  return QCursor(picture, kHotSpot, kHotSpot);
}

}  // namespace veldomark::app
