#include "renderer/shapes/glyph_run.h"

#include "renderer/compositing/mask.h"
#include "renderer/pixel.h"
#include "renderer/prefetch.h"
#include "renderer/shapes/origin_snapping.h"
#include "renderer/shapes/polygon_shape.h"

namespace veldomark::raster {
namespace {

constexpr double kLargestCachedGlyph = 160;  // Pixels, in either direction.

/// Where a run's glyphs go: each one's matrix to device space, and its origin, as it is and snapped.
struct Placements {
  /// A thread keeps the room for runs of up to this many glyphs; a longer run makes its own.
  static constexpr size_t kMostKept = 4096;

  std::vector<Matrix> matrices;
  std::vector<Point> origins;
  SnappedOrigins snapped;

  /// Room for `count` glyphs, which only grows.
  void Reserve(size_t count) {
    if (matrices.size() >= count) return;
    matrices.resize(count);
    origins.resize(count);
    snapped.pixels.resize(2 * count);
    snapped.phases.resize(2 * count);
  }
};

/// Matrix::Bounds, with the work of its turned corners left out where the matrix is upright, as nearly all text is.
Rect BoundsOf(const Rect& rect, const Matrix& matrix) {
  if (matrix.b != 0 || matrix.c != 0) return matrix.Bounds(rect);
  const auto span = [](double a, double b) { return std::pair(std::min(a, b), std::max(a, b)); };
  const auto [x0, x1] = span(matrix.a * rect.x0 + matrix.e, matrix.a * rect.x1 + matrix.e);
  const auto [y0, y1] = span(matrix.d * rect.y0 + matrix.f, matrix.d * rect.y1 + matrix.f);
  return {x0, y0, x1, y1};
}

void AddAlignedCover(uint8_t* __restrict target, const uint8_t* __restrict cover) {
  for (int i = 0; i < kGlyphRowAlignment; ++i) target[i] = AddCover(target[i], cover[i]);
}

/// Asks the processor ahead for the coverage of a mask, which has seldom been read of late.
void PrefetchCover(const GlyphMask& mask) {
  for (size_t offset = 0; offset < mask.cover.size(); offset += kCacheLine) Prefetch(&mask.cover[offset]);
}

/// Adds `rows` rows of a mask whose rows are `Width` bytes long, or `width` when that is 0, a whole number of vectors.
template <int Width>
void AddWholeRows(uint8_t* __restrict target, int sum_stride, const uint8_t* __restrict cover, int rows, int width) {
  const int stride = Width ? Width : width;
  for (int y = 0; y < rows; ++y, cover += stride, target += sum_stride) {
    if constexpr (Width != 0) {
      for (int x = 0; x < Width; ++x) target[x] = AddCover(target[x], cover[x]);  // One or two wide vectors.
    } else {
      for (int x = 0; x < stride; x += kGlyphRowAlignment) AddAlignedCover(target + x, cover + x);
    }
  }
}

/// Adds the part of a mask, placed at `box`, that lies within `bounds`. The sum has room for the rows' padding.
VECTORISED void AddMask(Mask& sum, const IntRect& bounds, const GlyphMask& mask, const IntRect& box) {
  const IntRect part = Common(box, bounds);
  const int stride = mask.stride;
  const int sum_stride = sum.Box().Width();
  const uint8_t* cover = &mask.cover[(part.y0 - box.y0) * stride + part.x0 - box.x0];
  uint8_t* target = sum.At(part.x0, part.y0);
  if (part.Width() != box.Width()) {
    for (int y = part.y0; y < part.y1; ++y, cover += stride, target += sum_stride) {
      for (int x = 0; x < part.Width(); ++x) target[x] = AddCover(target[x], cover[x]);
    }
    return;
  }
  // Most glyphs are one or two vectors wide, whose rows are then added without a loop of their own.
  switch (stride) {
    case kGlyphRowAlignment:
      return AddWholeRows<kGlyphRowAlignment>(target, sum_stride, cover, part.Height(), stride);
    case 2 * kGlyphRowAlignment:
      return AddWholeRows<2 * kGlyphRowAlignment>(target, sum_stride, cover, part.Height(), stride);
    default:
      return AddWholeRows<0>(target, sum_stride, cover, part.Height(), stride);
  }
}

}  // namespace

GlyphRun::GlyphRun(std::span<const PlacedGlyph> glyphs, const Matrix& matrix, const IntRect& limit, Phases phases) {
  items_.reserve(glyphs.size());
  std::vector<GlyphMaskRequest> requests;  // For the items that are cached, in their order.
  requests.reserve(glyphs.size());
  // The origins are snapped together: each snap is a long chain of roundings.
  thread_local Placements kept;
  Placements own;
  Placements& placements = glyphs.size() <= Placements::kMostKept ? kept : own;
  placements.Reserve(glyphs.size());
  auto& [matrices, origins, snapped] = placements;
  const bool in_device_space = matrix == Matrix{};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    matrices[i] = in_device_space ? glyphs[i].matrix : glyphs[i].matrix * matrix;
    origins[i] = {matrices[i].e, matrices[i].f};
  }
  const std::span<const Point> placed(origins.data(), glyphs.size());
  SnapOrigins(placed, phases == Phases::kAll ? GlyphPhases{kGlyphPhases, kGlyphPhases} : PhasesOf(placed), snapped);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const std::span<const int, 2> pixel(&snapped.pixels[2 * i], 2);
    const std::span<const double, 2> phase(&snapped.phases[2 * i], 2);
    Place(*glyphs[i].glyph, matrices[i], pixel, phase, limit, requests);
  }
  GetGlyphMasks(requests, lease_);
  auto request = requests.begin();
  for (Item& item : items_) {
    if (!item.cached) continue;
    item.mask = request++->mask;
    PrefetchCover(*item.mask);  // For the sweep, which follows.
  }
  std::erase_if(items_, [&](Item& item) { return !Finish(item, limit); });
}

void GlyphRun::Place(const Glyph& glyph, Matrix matrix, std::span<const int, 2> pixel, std::span<const double, 2> phase,
                     const IntRect& limit, std::vector<GlyphMaskRequest>& requests) {
  if (!matrix.IsFinite()) return;
  matrix.e = pixel[0] + phase[0];
  matrix.f = pixel[1] + phase[1];
  const Rect extent = BoundsOf(glyph.bounds, matrix);
  if (!Touch(extent, ToRect(limit))) return;
  const bool cached = extent.Width() <= kLargestCachedGlyph && extent.Height() <= kLargestCachedGlyph;
  if (!cached) {
    items_.push_back({&glyph, matrix, false, nullptr, PixelsOf(extent)});
    return;
  }
  // The mask is of the glyph moved to the pixel of its origin; its box, once found, is moved back.
  requests.push_back({&glyph, {matrix.a, matrix.b, matrix.c, matrix.d, phase[0], phase[1]}, nullptr});
  items_.push_back({&glyph, matrix, true, nullptr, {pixel[0], pixel[1], pixel[0], pixel[1]}});
}

bool GlyphRun::Finish(Item& item, const IntRect& limit) {
  if (item.mask) item.box = Moved(item.mask->box, item.box.x0, item.box.y0);
  const IntRect visible = Common(item.box, limit);
  if (visible.IsEmpty()) return false;
  bounds_ = Enclose(bounds_, visible);
  return true;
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
