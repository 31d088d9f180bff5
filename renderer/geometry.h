// From geometry to pixels, safely for every value.
#pragma once

#include <cstddef>
#include <limits>

#include "platform/system/geometry.h"

namespace veldomark::raster {

/// Device coordinates are held within this range, so that their sums and differences fit an int.
inline constexpr double kMaxCoordinate = 1 << 29;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
/// The bounds of no points at all.
inline constexpr Rect kNoExtent{kInfinity, kInfinity, -kInfinity, -kInfinity};
inline constexpr Rect kUnitSquare{0, 0, 1, 1};

/// `value` within [low, high]; NaN gives `low`.
inline double Limit(double value, double low, double high) { return value > low ? std::min(value, high) : low; }
inline double LimitCoordinate(double value) { return Limit(value, -kMaxCoordinate, kMaxCoordinate); }
/// The floor of a value already within the limits of coordinates.
inline int FloorOfLimited(double value) {
  const int truncated = static_cast<int>(value);
  return truncated - (truncated > value);
}
inline int Floor(double value) { return FloorOfLimited(LimitCoordinate(value)); }
inline int Ceil(double value) { return -Floor(-value); }

inline bool IsFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline double Length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }
/// The most that any length is multiplied by.
inline double MaxStretch(const Matrix& m) {
  return (Length({m.a + m.d, m.b - m.c}) + Length({m.a - m.d, m.b + m.c})) / 2;
}

inline bool Touch(const Rect& a, const Rect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
inline Rect ToRect(const IntRect& r) { return {1.0 * r.x0, 1.0 * r.y0, 1.0 * r.x1, 1.0 * r.y1}; }
/// Every pixel that the rectangle reaches into.
inline IntRect PixelsOf(const Rect& r) { return {Floor(r.x0), Floor(r.y0), Ceil(r.x1), Ceil(r.y1)}; }

inline size_t Area(const IntRect& r) { return r.IsEmpty() ? 0 : static_cast<size_t>(r.Width()) * r.Height(); }
inline IntRect Moved(const IntRect& r, int dx, int dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }
/// The intersection; never of negative size.
inline IntRect Common(const IntRect& a, const IntRect& b) {
  const IntRect common = a.Intersection(b);
  return common.IsEmpty() ? IntRect{} : common;
}
/// The union, to which an empty rectangle adds nothing.
inline IntRect Enclose(const IntRect& a, const IntRect& b) { return b.IsEmpty() ? a : a.IsEmpty() ? b : a.Union(b); }

}  // namespace veldomark::raster
