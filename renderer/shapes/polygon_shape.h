// Scan conversion of polygons, by AGG.
#pragma once

#include <memory>

#include "renderer/shapes/outline.h"
#include "renderer/shapes/shape.h"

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

/// The anti-aliased interior of the polygons added to it.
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

  IntRect limit_;
  std::unique_ptr<Scanner> scanner_;
};

}  // namespace veldomark::raster
