#include "renderer/shapes/upright_rectangle.h"

#include <algorithm>
#include <array>

namespace veldomark::raster {
namespace {

struct Fixed {
  int x;
  int y;
  friend bool operator==(const Fixed&, const Fixed&) = default;
};

}  // namespace

std::optional<UprightRectangle> UprightRectangle::Find(std::span<const Point> points, Point origin,
                                                       const IntRect& size) {
  // A pen's stroke of one straight segment with square ends is four points; a few more may repeat in place.
  constexpr size_t kMostPoints = 8;
  if (points.size() < 4 || points.size() > kMostPoints) return std::nullopt;
  std::array<Fixed, kMostPoints> corners;
  size_t count = 0;
  for (const Point p : points) {
    // Offset and rounded as the rasterizer does it. Its clipping moves a side that lies beyond the limit onto the
    // limit's side, and cuts a side that crosses the limit where it crosses: for the sides of an upright rectangle,
    // that is each coordinate kept within the limit.
    const Point relative{p.x - origin.x, p.y - origin.y};
    if (!IsFinite(relative)) return std::nullopt;
    const double x = std::clamp(relative.x, 0.0, 1.0 * size.Width()),
                 y = std::clamp(relative.y, 0.0, 1.0 * size.Height());
    const Fixed corner{static_cast<int>(x * kScale + 0.5), static_cast<int>(y * kScale + 0.5)};
    if (count == 0 || corners[count - 1] != corner) corners[count++] = corner;
  }
  if (count > 1 && corners[count - 1] == corners[0]) --count;
  if (count != 4) return std::nullopt;
  const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  if (left == right || top == bottom) return std::nullopt;
  UprightRectangle rectangle{left, top, right, bottom};
  for (size_t i = 0; i < count; ++i) {
    const Fixed from = corners[i], to = corners[(i + 1) % count];
    const bool on_corners = (from.x == left || from.x == right) && (from.y == top || from.y == bottom);
    if (!on_corners || (from.x == to.x) == (from.y == to.y)) return std::nullopt;  // Each step along one side.
    if (from.x == left && to.x == left) rectangle.direction = to.y > from.y ? 1 : -1;
  }
  // Four distinct corners, each step along a side: once round the rectangle.
  const bool distinct = std::ranges::all_of(corners.begin(), corners.begin() + count, [&](const Fixed& corner) {
    return std::count(corners.begin(), corners.begin() + count, corner) == 1;
  });
  return distinct ? std::optional(rectangle) : std::nullopt;
}

}  // namespace veldomark::raster
