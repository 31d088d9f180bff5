/*
 * Converts between canvas and page coordinates and works out the corners of content operators and
 * edited blocks. CanvasPage::ToPage carries the block functions: each sends its points through it
 * and gives up, or keeps its input, when the rotation is not a quarter turn. Operator corners come
 * straight from the content tree and never touch the canvas. RotationAnchor stays wholly in canvas
 * units.
 */
#include "app/editing/content/block_geometry.h"

#include <algorithm>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_object.h"
#include "app/model/util/geometry.h"

namespace veldomark::app {
namespace {

Point ToPoint(QPointF p) { return {p.x(), p.y()}; }

// The box starts from the first point rather than from zero, which would stretch it to the origin;
// the list must therefore not be empty.
Corners BoxOfPoints(std::initializer_list<Point> points) {
  Rect box{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
  for (const Point p : points) box = box.Including(p);
  return Corners::OfBox(box);
}

}  // namespace

std::optional<Corners> PathNodeCorners(const ContentTree& tree, int node) {
  const ContentNode& n = tree.Node(node);
  const QTransform& m = tree.Matrix(n);
  const Point start = ToPoint(tree.CurrentPoint(n));
  // For path operators the matrix is a store of operands, not a transform: two control points,
  // then the end point.
  const Point first{m.m11(), m.m12()}, second{m.m21(), m.m22()}, end{m.dx(), m.dy()};
  const std::string_view op = n.op;
  if (op == "re") return MatrixNodeCorners(tree, node);
  if (op == "l") return BoxOfPoints({start, end});
  if (op == "v" || op == "y") return BoxOfPoints({start, second, end});
  // The box encloses the control points, so it can be larger than the curve: start (10, 10),
  // controls (10, 30) and (40, 30), end (40, 10) give a top of 30, though the curve only reaches
  // 25.
  if (op == "c") return BoxOfPoints({start, first, second, end});
  if (op == "b" || op == "b*" || op == "h" || op == "s") return BoxOfPoints({start, ToPoint(tree.SubpathStart(n))});
  return std::nullopt;
}

Corners MatrixNodeCorners(const ContentTree& tree, int node) {
  const QTransform& m = tree.Matrix(node);
  return Corners::OfMatrix({m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
}

std::optional<Point> CanvasPage::ToPage(Point canvas) const {
  const double u = points_per_unit;
  Point p;
  switch (rotation) {
    case 0:
      p = {(canvas.x - page.x0) * u, (page.y1 - canvas.y) * u};
      break;
    // On a quarter turn the axes swap. With page.x0 20, page.y0 30 and 0.5 points per unit, canvas
    // (60, 130) gives (50, 20) before the box origin is added; ToCanvas takes that back to (60,
    // 130).
    case 90:
      p = {(canvas.y - page.y0) * u, (canvas.x - page.x0) * u};
      break;
    case 180:
      p = {(page.x1 - canvas.x) * u, (canvas.y - page.y0) * u};
      break;
    case 270:
      p = {(page.y1 - canvas.y) * u, (page.x1 - canvas.x) * u};
      break;
    default:
      return std::nullopt;
  }
  return p + box_origin;
}

std::optional<Point> CanvasPage::ToCanvas(Point page_point) const {
  // The scale is divided by below, so zero has no inverse.
  if (points_per_unit == 0) return std::nullopt;
  const Point p = (page_point - box_origin) * (1 / points_per_unit);
  switch (rotation) {
    case 0:
      return Point{page.x0 + p.x, page.y1 - p.y};
    case 90:
      return Point{page.x0 + p.y, page.y0 + p.x};
    case 180:
      return Point{page.x1 - p.x, page.y0 + p.y};
    case 270:
      return Point{page.x1 - p.y, page.y1 - p.x};
    default:
      return std::nullopt;
  }
}

std::optional<PageBounds> BlockBoxToPage(const CanvasPage& canvas, const Rect& block_box) {
  const Rect b = block_box.Normalized();
  const std::optional<Point> one = canvas.ToPage({b.x0, b.y0}), other = canvas.ToPage({b.x1, b.y1});
  if (!one || !other) return std::nullopt;
  // Flipping y or turning the page changes which corner holds the smaller values, so the bounds
  // are sorted again.
  return PageBounds{std::min(one->x, other->x), std::min(one->y, other->y), std::max(one->x, other->x),
                    std::max(one->y, other->y)};
}

std::vector<Point> BlockPointsToPage(const CanvasPage& canvas, std::span<const Point> points) {
  std::vector<Point> result(points.begin(), points.end());
  for (Point& p : result) {
    const std::optional<Point> converted = canvas.ToPage(p);
    // All or nothing: returning the original points avoids a mix of page and canvas units.
    if (!converted) return {points.begin(), points.end()};
    p = *converted;
  }
  return result;
}

std::optional<Corners> BlockPageCorners(const CanvasPage& canvas, BlockShape shape, std::span<const Point> handles) {
  switch (shape) {
    case BlockShape::kBox: {
      if (handles.size() != 4) return std::nullopt;
      std::array<Point, 4> page{};
      for (std::size_t i = 0; i < page.size(); ++i) {
        const std::optional<Point> p = canvas.ToPage(handles[i]);
        if (!p) return std::nullopt;
        page[i] = *p;
      }
      // The handles keep their order, so a turned block keeps its slanted corners instead of an
      // upright box around them.
      return Corners{page[0], page[1], page[2], page[3]};
    }
    case BlockShape::kLine: {
      // A line's box is only known unturned: on a turned page its corners stay as they were.
      if (handles.size() != 2 || canvas.rotation != 0) return std::nullopt;
      const Rect box = Rect{handles[0].x, handles[0].y, handles[1].x, handles[1].y}.Normalized();
      // Rotation 0 was checked above, so ToPage gives a value here. The smallest canvas y is the
      // top: with the page's y1 at 800, scale 1 and no box origin, a line from (10, 50) to (110,
      // 20) has its top left at (10, 780).
      const std::optional<Point> top_left = canvas.ToPage({box.x0, box.y0});
      const std::optional<Point> bottom_right = canvas.ToPage({box.x1, box.y1});
      return Corners{*top_left, {bottom_right->x, top_left->y}, *bottom_right, {top_left->x, bottom_right->y}};
    }
    case BlockShape::kOther:
      return std::nullopt;
  }
  return std::nullopt;
}

bool UpdateBlockPageCorners(PageObject& object, const CanvasPage& canvas, BlockShape shape,
                            std::span<const Point> handles) {
  const std::optional<Corners> corners = BlockPageCorners(canvas, shape, handles);
  if (corners) object.corners = *corners;
  return corners.has_value();
}

Point RotationAnchor::BlockPosition(const Rect& bounds, double angle, Point first_handle) const {
  const Point centre{bounds.x0 + bounds.Width() / 2, bounds.y0 + bounds.Height() / 2};
  // Shifts the centre by as much as the first handle has strayed from the anchor. Turning the
  // anchor back by the angle about that centre then gives the unturned top-left. At angle 0, a 100
  // by 50 box at (0, 0) with its anchor at (10, 20) has its centre moved from (50, 25) to (60,
  // 45), and the result is (10, 20).
  const Point wanted_centre = centre - (first_handle - point);
  const QPointF q = RotatePoint({wanted_centre.x, wanted_centre.y}, {point.x, point.y}, -angle);
  return {q.x(), q.y()};
}

}  // namespace veldomark::app
