// Geometry between the editor's canvas and the page: the corners of path and image operators, and a block's box,
// points and corners taken from the canvas into page space.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/editing/content/corners.h"

namespace veldomark::app {

class ContentTree;
struct PageObject;

/// The corners of a path operator's segment in page space: for "re" its turned rectangle, for the others the box of
/// the segment's points (a closing operator's is the line back to its subpath's start). Empty for "m" and for any
/// other operator.
std::optional<Corners> PathNodeCorners(const ContentTree& tree, int node);
/// The unit square through the node's matrix, as an image is placed by a "cm".
Corners MatrixNodeCorners(const ContentTree& tree, int node);

/// How a page lies on the canvas. The canvas is y-down; its page rectangle shows the page turned by `rotation`.
struct CanvasPage {
  /// The page's rectangle on the canvas, in canvas units.
  Rect page;
  /// The page's own rotation plus the view's, in 0..359.
  int rotation = 0;
  /// Points per canvas unit: 1 at the canvas's own scale.
  double points_per_unit = 1;
  /// Where the shown box's bottom-left corner lies in the page's space, in points: a MediaBox need not start at 0.
  Point box_origin;

  /// A canvas point in page space (points, y up). Empty when `rotation` is not a multiple of 90.
  std::optional<Point> ToPage(Point canvas) const;
  /// The inverse of ToPage.
  std::optional<Point> ToCanvas(Point page_point) const;
};

/// An upright box in page space, points, y up: `bottom` < `top`.
struct PageBounds {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;

  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
  Point Centre() const { return {left + Width() / 2, bottom + Height() / 2}; }
};

/// The page box of a canvas box (Left = smallest x, Top = smallest y). Empty when the rotation is not a multiple of
/// 90, in which case the caller keeps what it had.
std::optional<PageBounds> BlockBoxToPage(const CanvasPage& canvas, const Rect& block_box);
/// A block's points (line and curve handles, polygon and arrow outlines) in page space; the points are returned
/// unchanged, in canvas units, when the rotation is not a multiple of 90.
std::vector<Point> BlockPointsToPage(const CanvasPage& canvas, std::span<const Point> points);

/// What the editor knows of a block's shape when it brings the object's corners up to date.
enum class BlockShape { kBox, kLine, kOther };

/// A moved, resized or turned block's corners in page space (points, y up). `handles` are the block's corner handles
/// clockwise from the top-left (0, 2, 4, 6) for a box, its two end points for a line. Empty when the shape has no
/// corners of its own to give: a line on a turned page, or any other shape; the object's corners are then left.
std::optional<Corners> BlockPageCorners(const CanvasPage& canvas, BlockShape shape, std::span<const Point> handles);

/// Brings an object's corners up to date from its block, as `BlockPageCorners` gives them; false, and the corners
/// left as they were, when the block gives none.
bool UpdateBlockPageCorners(PageObject& object, const CanvasPage& canvas, BlockShape shape,
                            std::span<const Point> handles);

/// Where a block's first handle (handle 0) must stay while its size or angle changes, in canvas units.
struct RotationAnchor {
  Point point;

  /// Where the block's top-left must go so that its first handle lies on the anchor again. `bounds` is the block's
  /// unturned box, `first_handle` its handle 0 as turned by `angle` degrees.
  Point BlockPosition(const Rect& bounds, double angle, Point first_handle) const;
};

}  // namespace veldomark::app
