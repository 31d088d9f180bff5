// Turns an outline into the polygons that a pen covers.
#pragma once

#include <vector>

#include "renderer/shapes/polygon_shape.h"

namespace veldomark::raster {

enum class LineCap { kButt, kRound, kSquare };
enum class LineJoin { kMiter, kRound, kBevel };

/// Thinner lines are drawn this wide, in pixels, so that they never vanish.
inline constexpr double kThinnestLine = 0.25;

/// In user space.
struct Pen {
  double width = 1;  ///< 0 is one pixel.
  LineCap cap = LineCap::kButt;
  LineJoin join = LineJoin::kMiter;
  double miter_limit = 10;
  std::vector<double> dashes;
  double dash_phase = 0;
};

/// Adds the stroke to a shape, which must have the non-zero rule.
void AddStroke(const Outline& outline, const Matrix& matrix, const Pen& pen, PolygonShape& shape);

/// Whether the stroke may reach into `limit`: AddStroke adds nothing to a shape of that limit when it does not.
bool StrokeMayReach(const Outline& outline, const Matrix& matrix, const Pen& pen, const IntRect& limit);

/// A device rectangle that the stroke stays within.
Rect StrokeBounds(const Outline& outline, const Matrix& matrix, const Pen& pen);

}  // namespace veldomark::raster
