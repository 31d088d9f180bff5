// Scan conversion of polygons, by AGG.
#pragma once

#include <array>
#include <memory>

#include "renderer/shapes/outline.h"
#include "renderer/shapes/shape.h"
#include "renderer/shapes/upright_rectangle.h"

namespace veldomark::raster {

/// 16 million edge pixels; AGG ignores what comes after.
inline constexpr unsigned kMostCellBlocks = 4096;

/// The pixels that AGG's cells reach, scanned relative to the corner of `limit`, in device space and within the limit.
template <class Cells>
IntRect BoundsOfCells(const Cells& cells, const IntRect& limit) {
  if (cells.max_x() < cells.min_x()) return {};
  const IntRect touched{cells.min_x(), cells.min_y(), cells.max_x() + 1, cells.max_y() + 1};
  return Common(Moved(touched, limit.x0, limit.y0), limit);
}

/// The anti-aliased interior of the polygons added to it. A shape that is one upright rectangle, as the stroke of a
/// straight line across or up the page is, gets AGG's bytes without AGG's cells.
class PolygonShape final : public Shape, public PolylineSink {
 public:
  PolygonShape(const IntRect& limit, FillRule rule);
  PolygonShape(const Outline& outline, const Matrix& matrix, const IntRect& limit, FillRule rule);
  ~PolygonShape();

  const IntRect& Limit() const { return limit_; }
  /// Adds a polygon in device space, closing it if need be.
  void Polyline(std::span<const Point> points, bool closed) override;

  IntRect Bounds() const override;
  void Sweep(SpanSink& sink) override;

 private:
  struct Scanner;
  /// A scanner's memory serves the thread's next shape.
  static std::unique_ptr<Scanner>& SpareScanner();
  void AddToCells(std::span<const Point> points);

  IntRect limit_;
  std::unique_ptr<Scanner> scanner_;
  /// The only polygon so far, while it is an upright rectangle, and its points, which go to the cells if another
  /// follows.
  std::optional<UprightRectangle> rectangle_;
  std::array<Point, 8> rectangle_points_;
  size_t rectangle_point_count_ = 0;
  bool has_cells_ = false;
};

}  // namespace veldomark::raster
