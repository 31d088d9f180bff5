// Scan conversion of a small shape straight into a plane of coverage bytes, as a glyph's mask wants it.
#pragma once

#include <memory>

#include "renderer/shapes/outline.h"

namespace veldomark::raster {

/// The pixels that a PolygonShape within its limit, by the non-zero rule, gives for the same polygons, to the byte.
/// Each line adds AGG's cells for it straight into a plane of cells, one for each pixel of the limit, instead of into a
/// list that is then put in order: for a shape as small as a glyph, a pass along each row of the plane costs less than
/// the list, and gives every pixel without a span. Its memory is that of the plane, so it is meant for small limits.
class MaskScanner final : public PolylineSink {
 public:
  /// The polygons must lie within `limit`, as the caller knows.
  explicit MaskScanner(const IntRect& limit);
  ~MaskScanner();

  void Polyline(std::span<const Point> points, bool closed) override;

  /// The pixels reached, within the limit.
  IntRect Bounds() const;
  /// Writes the coverage of every pixel of `box`, one of Bounds' rows to each `stride` bytes from `cover`, and zeros
  /// from the end of each row to the next.
  void Render(const IntRect& box, uint8_t* cover, int stride);

 private:
  struct Cells;
  /// The memory of a thread's last scanner serves its next one.
  static std::unique_ptr<Cells>& SpareCells();
  /// Leaves every cell at zero, as the next scanner expects to find it.
  void Clear();

  IntRect limit_;
  std::unique_ptr<Cells> cells_;
};

}  // namespace veldomark::raster
