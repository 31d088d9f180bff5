// The part of a page that is shown, and where it lands on a device.
#pragma once

#include "engine/render/render_settings.h"
#include "platform/system/geometry.h"

namespace veldomark {

struct PageLayout {
  /// The standard's bounds on a side of a page, in the page's own units (which UserUnit may make larger than a point).
  static constexpr double kShortestSide = 3;
  static constexpr double kLongestSide = 14'400;

  /// The chosen box within the media box, and the page's rotation. What is missing or malformed gives a letter page.
  /// Each side is held within the bounds above, and the chosen box within the media box.
  static PageLayout Of(const TPDFDictionary& page, CropType crop_type);

  /// As displayed, in points.
  double Width() const { return angle % 180 == 0 ? area.Width() : area.Height(); }
  double Height() const { return angle % 180 == 0 ? area.Height() : area.Width(); }
  /// From user space to the displayed page, in points from its bottom left corner.
  Matrix DisplayMatrix() const;

  Rect area;
  int angle = 0;  ///< 0, 90, 180 or 270, clockwise.
};

/// A picture of a page, or of its render area.
struct PixelLayout {
  /// Sizes are rounded up, and saturate.
  static PixelLayout Of(const PageLayout& page, double dpi, const RenderArea& area = {});

  Rect Bounds() const { return {0, 0, 1.0 * width, 1.0 * height}; }

  int width = 0;
  int height = 0;
  Matrix matrix;  ///< From user space to pixels, with the origin at the top left.
};

}  // namespace veldomark
