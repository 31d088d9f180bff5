// Points, rectangles and affine matrices: the plain geometry shared by every layer.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace veldomark {

constexpr double DegreesToRadians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double RadiansToDegrees(double radians) { return radians * 180 / std::numbers::pi; }

struct Point {
  double x = 0;
  double y = 0;

  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
  friend constexpr Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
  friend constexpr Point operator*(Point p, double factor) { return {p.x * factor, p.y * factor}; }
};

/// An axis-aligned rectangle in the order of a PDF rectangle array. Most operations expect it normalised.
struct Rect {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;

  constexpr double Width() const { return x1 - x0; }
  constexpr double Height() const { return y1 - y0; }
  /// Also true when a coordinate is NaN.
  constexpr bool IsEmpty() const { return !(x0 < x1 && y0 < y1); }
  constexpr bool Contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  /// The same area with x0 <= x1 and y0 <= y1.
  constexpr Rect Normalized() const { return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}; }
  constexpr Rect Inflated(double margin) const { return {x0 - margin, y0 - margin, x1 + margin, y1 + margin}; }
  constexpr Rect Intersection(const Rect& r) const {
    return {std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
  }
  constexpr Rect Union(const Rect& r) const {
    return {std::min(x0, r.x0), std::min(y0, r.y0), std::max(x1, r.x1), std::max(y1, r.y1)};
  }
  constexpr Rect Including(Point p) const { return Union({p.x, p.y, p.x, p.y}); }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// A rectangle of pixels; x1 and y1 lie just outside it.
struct IntRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  constexpr int Width() const { return x1 - x0; }
  constexpr int Height() const { return y1 - y0; }
  constexpr bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
  constexpr IntRect Intersection(const IntRect& r) const {
    return {std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
  }
  constexpr IntRect Union(const IntRect& r) const {
    return {std::min(x0, r.x0), std::min(y0, r.y0), std::max(x1, r.x1), std::max(y1, r.y1)};
  }

  friend constexpr bool operator==(const IntRect&, const IntRect&) = default;
};

/// An affine transformation as PDF writes it: x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double e = 0;
  double f = 0;

  static constexpr Matrix Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Matrix Scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  /// Anticlockwise when y points up.
  static Matrix Rotation(double radians) {
    const double sine = std::sin(radians), cosine = std::cos(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
  }

  constexpr Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  /// Transforms a distance: the translation is left out.
  constexpr Point ApplyLinear(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  /// The bounding box of the transformed rectangle.
  constexpr Rect Bounds(const Rect& r) const {
    const Point p = Apply({r.x0, r.y0});
    const Rect corner{p.x, p.y, p.x, p.y};
    return corner.Including(Apply({r.x1, r.y0})).Including(Apply({r.x0, r.y1})).Including(Apply({r.x1, r.y1}));
  }

  constexpr double Determinant() const { return a * d - b * c; }
  bool IsFinite() const { return std::isfinite(a + b + c + d + e + f); }
  /// Empty when the matrix is singular or not finite.
  std::optional<Matrix> Inverse() const {
    const double det = Determinant();
    if (det == 0) return std::nullopt;
    const Matrix inverse{d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    return inverse.IsFinite() ? std::optional(inverse) : std::nullopt;
  }

  /// Applies `m` first and then `n`, so the "cm" operator is `ctm = operand * ctm`.
  friend constexpr Matrix operator*(const Matrix& m, const Matrix& n) {
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d,       m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d, m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
  }
  friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace veldomark
