// Scan conversion of a small shape straight into a plane of coverage bytes, as a glyph's mask wants it.
#pragma once

#include <memory>

#include "renderer/shapes/outline.h"

namespace veldomark::raster {

/// The pixels that a PolygonShape within its limit, by the non-zero rule, gives for the same polygons, to the byte. The
/// cells of each row are summed where they lie in a row of columns instead of being put in order along it: for a shape
/// as small as a glyph, a pass along the row costs less than the sort, and gives every pixel without a span.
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

  IntRect limit_;
  std::unique_ptr<Cells> cells_;
};

}  // namespace veldomark::raster
