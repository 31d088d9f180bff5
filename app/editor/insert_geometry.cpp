/*
 * Turns a block on the canvas into the page-space geometry that the object creator reads. Blocks
 * made of points and blocks made of a frame take separate paths, told apart by dynamic_cast; any
 * other block gets a default geometry back.
 */
#include "app/editor/insert_geometry.h"

#include <QPolygonF>

#include "app/model/util/geometry.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "app/ui/diagram/shape_blocks.h"

namespace veldomark::app {
namespace {

Point ToPage(const QTransform& to_page, QPointF scene) {
  const QPointF p = to_page.map(scene);
  return {p.x(), p.y()};
}

// boundingRect sorts the coordinates, so `top` is the smallest y whichever way the page's y axis
// runs.
PageBounds BoundsOf(const QPolygonF& page_points) {
  const QRectF box = page_points.boundingRect();
  return {box.left(), box.top(), box.right(), box.bottom()};
}

}  // namespace

InsertGeometry InsertGeometryOf(const DiagramItem& block, const QTransform& scene_to_page, int page_angle) {
  InsertGeometry g;
  if (const auto* points = dynamic_cast<const PointBlock*>(&block)) {
    QPolygonF on_page;
    bool first = true;
    for (const QPointF& p : points->Points()) {
      on_page << scene_to_page.map(p);
      const Point at = ToPage(scene_to_page, p);
      // The flag is false for the first point alone, which starts the stroke; each later point
      // continues it.
      if (points->Style() == PointStyle::kFreeHand) g.strokes.push_back({at, !first});
      g.points.push_back(at);
      first = false;
    }
    g.bounds = BoundsOf(on_page);
    g.width = g.bounds.Width();
    g.height = g.bounds.Height();
    return g;
  }
  const auto* box = dynamic_cast<const BoxBlock*>(&block);
  if (!box) return g;
  const BoxFrame& frame = box->Frame();
  QPolygonF corners;
  // The even handles are the corners. All four are mapped because a turned frame's box can't be
  // had from two of them.
  for (const int handle : {0, 2, 4, 6}) corners << scene_to_page.map(BoxHandlePoint(frame, handle, 0));
  g.bounds = BoundsOf(corners);
  g.first_corner = ToPage(scene_to_page, BoxHandlePoint(frame, 0, 0));
  g.bottom_left = ToPage(scene_to_page, BoxHandlePoint(frame, 6, 0));
  // The canvas is one unit a point.
  g.width = frame.rect.width();
  g.height = frame.rect.height();
  // An upright frame has angle 0 and so gets `page_angle` itself; with a page angle of 90, a frame
  // at 30 gives 60.
  g.angle = NormalizeAngleF(page_angle - frame.angle);
  if (const auto* arrow = dynamic_cast<const ArrowBlock*>(box)) {
    for (const QPointF& p : arrow->OutlinePoints()) g.points.push_back(ToPage(scene_to_page, p));
  }
  return g;
}

}  // namespace veldomark::app
