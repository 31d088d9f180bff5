// What a device context fills, strokes and places pictures with. All lengths are in its pixels.
#pragma once

#include <limits>
#include <variant>
#include <vector>

#include "platform/system/color.h"
#include "platform/system/geometry.h"

namespace veldomark {

class Bitmap;

/// For interfaces and files in single precision: saturates, and takes NaN as 0.
inline float ToFloat(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::isnan(value) ? 0 : std::clamp(value, -kLargest, kLargest));
}

/// Whether a device can invert the matrix. Both cairo and PostScript give up on a page at one that they cannot.
inline bool IsUsable(const Matrix& matrix) {
  constexpr double kSmallestArea = 1e-12, kLargestArea = 1e14;
  const double area = std::abs(matrix.Determinant());
  return matrix.IsFinite() && area > kSmallestArea && area < kLargestArea;
}

struct SolidColor {
  TColor color = kBlackColor;
  double alpha = 1;
};

/// What a brush paints beyond the end of its ramp or the edge of its picture.
enum class Beyond { kNothing, kRepeat, kLastColor };

struct LinearGradient {
  Point from;
  Point to;
  std::vector<TColor> ramp;  ///< At even steps.
  Matrix to_device;
  Beyond beyond = Beyond::kRepeat;
  double alpha = 1;
};

struct Texture {
  const uint32_t* pixels = nullptr;  ///< Borrowed. Premultiplied 0xAARRGGBB, top row first, without padding.
  int width = 0;
  int height = 0;
  Matrix to_device;
  Beyond beyond = Beyond::kRepeat;
};

using Brush = std::variant<SolidColor, LinearGradient, Texture>;

enum class LineCap { kFlat, kRound, kSquare };
enum class LineJoin { kMiter, kRound, kBevel };

struct Pen {
  Brush brush;
  double width = 1;
  LineCap cap = LineCap::kFlat;
  LineJoin join = LineJoin::kMiter;
  double miter_limit = 10;
  std::vector<double> dashes;
  double dash_offset = 0;
  Matrix shape;  ///< Squeezes or slants the nib and the dashes; it has no translation.

  /// How far ink can lie from the path.
  double Reach() const {
    const double stretch = std::max(std::hypot(shape.a, shape.c), std::hypot(shape.b, shape.d));
    return width / 2 * stretch * std::max(join == LineJoin::kMiter ? miter_limit : 0, std::numbers::sqrt2);
  }
};

struct PlacedBitmap {
  const Bitmap& bitmap;
  Matrix to_device;  ///< From the unit square, on which the top row lies at y = 0.
  double alpha = 1;
  bool smooth = false;  ///< Interpolates when enlarging.

  /// Puts the bitmap on a rectangle of the device.
  static constexpr Matrix On(const IntRect& area) {
    return {1.0 * area.Width(), 0, 0, 1.0 * area.Height(), 1.0 * area.x0, 1.0 * area.y0};
  }
  bool IsUpright() const { return to_device.b == 0 && to_device.c == 0; }
  Rect Bounds() const { return to_device.Bounds({0, 0, 1, 1}); }
};

}  // namespace veldomark
