#include "renderer/shapes/glyph_run.h"

#include "renderer/compositing/mask.h"
#include "renderer/shapes/polygon_shape.h"

namespace veldomark::raster {
namespace {

constexpr double kLargestCachedGlyph = 160;  // Pixels, in either direction.

double SnapToPhase(double value) {
  const int whole = Floor(value);
  return whole + Floor((value - whole) * kGlyphPhases + 0.5) * (1.0 / kGlyphPhases);
}

void AddAlignedCover(uint8_t* __restrict target, const uint8_t* __restrict cover) {
  for (int i = 0; i < kGlyphRowAlignment; ++i) target[i] = AddCover(target[i], cover[i]);
}

/// Adds the part of a mask, placed at `box`, that lies within `bounds`. The sum has room for the rows' padding.
void AddMask(Mask& sum, const IntRect& bounds, const GlyphMask& mask, const IntRect& box) {
  const IntRect part = Common(box, bounds);
  const bool whole_rows = part.Width() == box.Width();
  const int stride = mask.stride;
  const int sum_stride = sum.Box().Width();
  const uint8_t* cover = &mask.cover[(part.y0 - box.y0) * stride + part.x0 - box.x0];
  uint8_t* target = sum.At(part.x0, part.y0);
  for (int y = part.y0; y < part.y1; ++y, cover += stride, target += sum_stride) {
    if (whole_rows) {
      for (int x = 0; x < stride; x += kGlyphRowAlignment) AddAlignedCover(target + x, cover + x);
    } else {
      for (int x = 0; x < part.Width(); ++x) target[x] = AddCover(target[x], cover[x]);
    }
  }
}

}  // namespace

GlyphRun::GlyphRun(std::span<const PlacedGlyph> glyphs, const Matrix& matrix, const IntRect& limit) {
  items_.reserve(glyphs.size());
  const bool in_device_space = matrix == Matrix{};
  for (const PlacedGlyph& placed : glyphs) {
    Add(*placed.glyph, in_device_space ? placed.matrix : placed.matrix * matrix, limit);
  }
}

void GlyphRun::Add(const Glyph& glyph, Matrix matrix, const IntRect& limit) {
  if (!matrix.IsFinite()) return;
  matrix.e = SnapToPhase(LimitCoordinate(matrix.e));
  matrix.f = SnapToPhase(LimitCoordinate(matrix.f));
  const Rect extent = matrix.Bounds(glyph.bounds);
  if (!Touch(extent, ToRect(limit))) return;

  Item item{&glyph, matrix, nullptr, {}};
  if (extent.Width() <= kLargestCachedGlyph && extent.Height() <= kLargestCachedGlyph) {
    const int x = Floor(matrix.e);
    const int y = Floor(matrix.f);
    item.mask = GetGlyphMask(glyph, {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e - x, matrix.f - y});
    item.box = Moved(item.mask->box, x, y);
  } else {
    item.box = PixelsOf(extent);
  }
  const IntRect visible = Common(item.box, limit);
  if (visible.IsEmpty()) return;
  bounds_ = Enclose(bounds_, visible);
  items_.push_back(std::move(item));
}

void GlyphRun::Sweep(SpanSink& sink) {
  if (bounds_.IsEmpty()) return;
  Mask sum({bounds_.x0, bounds_.y0, bounds_.x1 + kGlyphRowAlignment, bounds_.y1});
  for (const Item& item : items_) {
    if (item.mask) {
      AddMask(sum, bounds_, *item.mask, item.box);
    } else {
      PolygonShape shape(item.glyph->outline, item.matrix, bounds_, FillRule::kNonZero);
      sum.Add(shape);
    }
  }
  for (int y = bounds_.y0; y < bounds_.y1; ++y) sink.Span(bounds_.x0, y, bounds_.Width(), sum.At(bounds_.x0, y));
}

}  // namespace veldomark::raster
