#include "engine/render/surface/kemr_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/patterns/pattern.h"
#include "engine/render/patterns/soft_mask.h"
#include "engine/render/patterns/tile_plan.h"
#include "engine/render/render_error.h"
#include "engine/render/surface/kemr_patterns.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

constexpr int kNoColorKey = -1;
constexpr int kDeliveredBits = 32;

class LibraryPath final : public PathSink {
 public:
  LibraryPath(const THalvikPDFLibraryKemR& kemr, KemR_renderer_t* handle) : kemr_(kemr), handle_(handle) {}

  void MoveTo(Point p) override { kemr_.move_to(handle_, p.x, p.y); }
  void LineTo(Point p) override { kemr_.line_to(handle_, p.x, p.y); }
  void CurveTo(Point a, Point b, Point end) override { kemr_.curve_to(handle_, a.x, a.y, b.x, b.y, end.x, end.y); }
  void Close() override { kemr_.close_path(handle_); }

 private:
  const THalvikPDFLibraryKemR& kemr_;
  KemR_renderer_t* handle_;
};

struct GlyphSource {
  const THalvikPDFLibraryKemR& kemr;
  const TPDFGenericShape& shape;
};

void DescribeGlyph(const void* data, KemR_renderer_t* handle) noexcept {
  const auto& source = *static_cast<const GlyphSource*>(data);
  LibraryPath sink(source.kemr, handle);
  ReplaySegments(source.shape.Commands(), {}, sink);
}

int TransferValue(void* data, double input, double* value) noexcept try {
  *value = static_cast<TZovSoftmask*>(data)->GetFunctionValue(input);
  return 1;
} catch (const std::exception&) {
  return 0;
}

KemR_image_format FormatOf(const Bitmap& bitmap) {
  switch (bitmap.Format()) {
    case PixelFormat::k1Bit:
      return KEMR_FORMAT_PALETTE_1;
    case PixelFormat::k8Bit:
      return bitmap.HasGrayPalette() ? KEMR_FORMAT_GRAY : KEMR_FORMAT_PALETTE_8;
    case PixelFormat::k24Bit:
      return KEMR_FORMAT_BGR;
    case PixelFormat::k32Bit:
      break;
  }
  return KEMR_FORMAT_BGRA;
}

int FillRuleOf(TPDFFillMode mode) { return mode == TPDFFillMode::kWinding ? KEMR_FILL_NON_ZERO : KEMR_FILL_EVEN_ODD; }

/// A picture of cells drawn in place, which may be as large as the page, is kept whole up to this many bytes. A larger
/// one is drawn and painted a band of rows at a time, each band within that many bytes but in no more bands than
/// this, since each band draws the cells again.
constexpr size_t kMostCellBandBytes = size_t{640} << 10;
constexpr int kMostCellBands = 3;

/// The rows of each band of such a picture; all of them when it is kept whole.
int CellBandRows(const TileImage& cell) {
  const size_t row_bytes = static_cast<size_t>(cell.width) * sizeof(uint32_t);
  const auto bounded = static_cast<int>(std::min<size_t>(kMostCellBandBytes / row_bytes, INT_MAX));
  return std::max({bounded, (cell.height + kMostCellBands - 1) / kMostCellBands, 1});
}

/// Rows of the surface, from `top` to before `bottom`.
struct RowRange {
  int top = INT_MIN;
  int bottom = INT_MAX;

  bool Meets(const RowRange& other) const { return top < other.bottom && other.top < bottom; }
};

/// The rows of the surface that filling or stroking the path may paint, with pixels to spare; all of them when a
/// coordinate is out of reach.
RowRange RowsReached(const CanvasPath& path, bool stroke, const DrawingStyle& style) {
  class Extent final : public PathSink {
   public:
    void MoveTo(Point p) override { Add(p); }
    void LineTo(Point p) override { Add(p); }
    void CurveTo(Point a, Point b, Point end) override {  // A curve keeps within its control points.
      Add(a);
      Add(b);
      Add(end);
    }
    void Close() override {}

    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool finite = true;

   private:
    void Add(Point p) {
      finite = finite && std::isfinite(p.y);
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
  } extent;
  path.Replay(style.xform, extent);
  // A stroke reaches half its width from the path, a miter join up to its limit times that, a square cap the
  // diagonal of that square; the matrix stretches no length by more than the root of its elements' squares. Soft
  // edges, the thinnest lines and rules of no thickness stay within the pixels to spare.
  constexpr double kSpare = 3;
  const Matrix& m = style.xform;
  const double reach = stroke ? std::abs(style.line.width) / 2 * std::max(style.line.miter_limit, std::numbers::sqrt2) *
                                    std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d)
                              : 0;
  const double top = std::floor(extent.low - reach - kSpare), bottom = std::ceil(extent.high + reach + kSpare);
  if (!extent.finite || !(top >= INT_MIN && top <= bottom && bottom <= INT_MAX)) return {};
  return {static_cast<int>(top), static_cast<int>(bottom)};
}

/// The rows of the surface that the band of rows `top` to before `bottom` of cells `height` rows high, whose first row
/// lies on `first_row`, is painted on: the first band takes the rows above the cells as well, and the last those
/// below, which the paint leaves transparent.
RowRange RowsPainted(int first_row, int top, int bottom, int height) {
  return {top == 0 ? INT_MIN : first_row + top, bottom == height ? INT_MAX : first_row + bottom};
}

/// The pixels of a side that paints with a cell drawn again for each band; null for any other.
const TileImage* CellInBands(const Ink& ink) { return ink.tile && ink.tile->redraw ? ink.tile.get() : nullptr; }

}  // namespace

KemRModel::KemRModel(const std::filesystem::path& library) {
  if (!kemr_.Attach(library)) throw RendererUnavailable("The renderer library cannot be loaded");
}

KemRModel::KemRModel(const std::filesystem::path& library, DeviceContext& target, int width, int height)
    : KemRModel(library) {
  Start(kemr_.renderer_win32_create(&target), std::min(width, target.Width()), std::min(height, target.Height()));
}

KemRModel::KemRModel(const std::filesystem::path& library, int width, int height) : KemRModel(library) {
  Start(kemr_.renderer_create(width, height), width, height);
}

KemRModel::KemRModel(const std::filesystem::path& library, int width, int height, int top, int bottom)
    : KemRModel(library) {
  Start(kemr_.renderer_band_create(width, height, top, bottom), width, height);
}

void KemRModel::Start(KemR_renderer_t* root, int width, int height) {
  if (!root) throw RenderError("The renderer library cannot make a page of this size");
  root_ = Own(root);
  handle_ = root;
  surface_ = {0, 0, width, height};
  kemr_.rectangle(handle_, 0, 0, width, height);
  kemr_.set_clip(handle_);
}

void KemRModel::FinishKemR(DeviceContext& target, int left, int top) {
  kemr_.renderer_draw_to_DC(root_.get(), &target, left, top, kDeliveredBits);
}

void KemRModel::FinishKemRMemory(void* target, int width, int height, int bits_per_pixel) {
  kemr_.renderer_draw_to_memory(root_.get(), target, width, height, bits_per_pixel);
}

void KemRModel::ClipToBoxes(std::span<const IntRect> boxes) {
  kemr_.new_path(handle_);
  for (const IntRect& box : boxes) kemr_.rectangle(handle_, box.x0, box.y0, box.Width(), box.Height());
  SetMatrix({});
  kemr_.set_fill_rule(handle_, KEMR_FILL_NON_ZERO);
  kemr_.set_bin_clip(handle_);
}

void KemRModel::SetPath(const CanvasPath& path) {
  kemr_.new_path(handle_);
  LibraryPath sink(kemr_, handle_);
  ReplaySegments(path.segments, {}, sink);
  for (const auto& [shape, m] : path.glyphs) {
    const double matrix[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    const GlyphSource source{kemr_, *shape};
    kemr_.add_glyph(handle_, shape->Serial(), matrix, DescribeGlyph, &source);
  }
}

void KemRModel::SetMatrix(const Matrix& m) { kemr_.set_matrix(handle_, m.a, m.b, m.c, m.d, m.e, m.f); }

void KemRModel::StartObject(const DrawingStyle& style) {
  kemr_.gState_init(handle_);
  SetMatrix(style.xform);
  kemr_.set_operator(handle_, THalvikPDFLibraryKemR::GetBlendMode(style.blend_mode));
}

void KemRModel::SetInk(const Ink& ink, KemR_side side) {
  const bool fill = side == KEMR_SIDE_FILL;
  (fill ? kemr_.set_fill_alpha : kemr_.set_stroke_alpha)(handle_, ink.alpha);
  if (ink.pattern) return SetupKemRPattern(kemr_, handle_, ink, side, shading_draws_[fill ? 0 : 1]);
  (fill ? kemr_.set_fill_rgba : kemr_.set_stroke_rgba)(handle_, RedOf(ink.color) / 255.0, GreenOf(ink.color) / 255.0,
                                                       BlueOf(ink.color) / 255.0);
}

void KemRModel::SetPen(const LineStyle& line) {
  kemr_.set_line_cap(handle_, line.cap);
  kemr_.set_line_join(handle_, line.join);
  kemr_.set_line_width(handle_, line.width);
  kemr_.set_miter_limit(handle_, line.miter_limit);
  kemr_.set_dash(handle_, line.dashes.data(), static_cast<int>(line.dashes.size()), line.dash_phase);
}

void KemRModel::PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) {
  if (!kemr_.has_clip(handle_)) return;
  const Ink& ink = painting.fill ? style.fill : style.stroke;
  if (painting.fill != painting.stroke && CellInBands(ink)) return PaintInBands(path, painting.fill, style);
  if ((painting.fill && CellInBands(style.fill)) || (painting.stroke && CellInBands(style.stroke))) {
    return PaintPath(path, painting, WithCellsKept(style));
  }
  SetPath(path);
  kemr_.set_fill_rule(handle_, FillRuleOf(style.fill_mode));
  StartObject(style);
  if (painting.fill) SetInk(style.fill, KEMR_SIDE_FILL);
  if (!painting.stroke) return kemr_.fill_path(handle_);
  SetInk(style.stroke, KEMR_SIDE_STROKE);
  SetPen(style.line);
  (painting.fill ? kemr_.stroke_and_fill_path : kemr_.stroke_path)(handle_);
}

/// Each band of the cells is drawn, and the path filled or stroked on the rows of the surface that the band is painted
/// on. A band that the object cannot reach is left out, and the band drawn last is not drawn again.
void KemRModel::PaintInBands(const CanvasPath& path, bool fill, const DrawingStyle& given) {
  const DrawingStyle style = given;  // The canvas's, which drawing the cells changes for a while.
  const Ink& ink = fill ? style.fill : style.stroke;
  const TileImage& cells = *ink.tile;
  const int rows = CellBandRows(cells);
  const int first_row = ClampToInt(cells.bbox.y0);
  const RowRange reached = RowsReached(path, !fill, style);
  std::vector<int> tops;
  for (int top = 0; top < cells.height; top += rows) {
    const int bottom = std::min(top + rows, cells.height);
    if (reached.Meets(RowsPainted(first_row, top, bottom, cells.height))) tops.push_back(top);
  }
  // Each row is painted by one band only, whatever their order.
  if (const auto kept = std::ranges::find(tops, last_band_.top); last_band_.cells == ink.tile && kept != tops.end()) {
    std::rotate(tops.begin(), kept, kept + 1);
  }
  for (const int top : tops) {
    const int bottom = std::min(top + rows, cells.height);
    KemR_renderer_t* band = DrawnBand(ink.tile, top, bottom);
    if (!band) continue;
    Ink band_ink = ink;
    band_ink.tile = BandOf(cells, top, bottom, band);
    SetPath(path);
    kemr_.set_fill_rule(handle_, FillRuleOf(style.fill_mode));
    StartObject(style);
    const RowRange painted = RowsPainted(first_row, top, bottom, cells.height);
    kemr_.set_rows(handle_, painted.top, painted.bottom);
    SetInk(band_ink, fill ? KEMR_SIDE_FILL : KEMR_SIDE_STROKE);
    if (fill) {
      kemr_.fill_path(handle_);
    } else {
      SetPen(style.line);
      kemr_.stroke_path(handle_);
    }
  }
}

/// The band of the cells from row `top` to before `bottom`, drawn unless it was the last drawn, which it replaces.
KemR_renderer_t* KemRModel::DrawnBand(const std::shared_ptr<const TileImage>& cells, int top, int bottom) {
  if (last_band_.cells != cells || last_band_.top != top || !last_band_.pixels) {
    last_band_ = {};  // Its memory goes to the new band.
    last_band_ = {cells, top, DrawCells(*cells, top, bottom)};
  }
  return last_band_.pixels.get();
}

/// The style with each side whose cells are drawn again for each band given all their pixels instead, for an object
/// that is painted once. A side whose pixels find no room paints nothing, as a cell that could not be drawn.
DrawingStyle KemRModel::WithCellsKept(const DrawingStyle& given) {
  DrawingStyle style = given;
  for (Ink* ink : {&style.fill, &style.stroke}) {
    const TileImage* cells = CellInBands(*ink);
    if (!cells) continue;
    OwnedHandle all = DrawCells(*cells, 0, cells->height);
    if (!all) {
      ink->tile = nullptr;
      continue;
    }
    TileImage kept = *BandOf(*cells, 0, cells->height, all.get());
    kept.held = {std::shared_ptr<KemR_renderer_t>(all.release(), kemr_.renderer_destroy), kept.held.get()};
    ink->tile = std::make_shared<const TileImage>(std::move(kept));
  }
  return style;
}

/// The rows from `top` to before `bottom` of cells drawn in place, on a surface that holds those rows only.
KemRModel::OwnedHandle KemRModel::DrawCells(const TileImage& cells, int top, int bottom) {
  OwnedHandle band = Own(kemr_.renderer_band_create(cells.width, cells.height, top, bottom));
  if (!band) return band;
  const ScopedValue target(handle_, band.get());
  const ScopedValue surface(surface_, {0, 0, cells.width, cells.height});
  cells.redraw();
  return band;
}

/// Those rows of the cells as an image of their own, whose pixels `band` holds.
std::shared_ptr<const TileImage> KemRModel::BandOf(const TileImage& cells, int top, int bottom,
                                                   KemR_renderer_t* band) const {
  const auto* pixels = static_cast<const uint32_t*>(kemr_.renderer_tile_buffer(band));
  return std::make_shared<const TileImage>(TileImage{
      .held = {std::shared_ptr<const uint32_t>(), pixels},
      .width = cells.width,
      .height = bottom - top,
      .to_device = cells.to_device,
      .bbox = {cells.bbox.x0, cells.bbox.y0 + top, cells.bbox.x1, cells.bbox.y0 + bottom},
      .step = cells.step,
  });
}

void KemRModel::ClipToPath(const CanvasPath& path, const DrawingStyle& style) {
  SetPath(path);
  kemr_.set_fill_rule(handle_, FillRuleOf(style.fill_mode));
  SetMatrix(style.xform);
  kemr_.set_clip(handle_);
}

void KemRModel::AddToTextClip(const CanvasPath& glyphs) {
  SetPath(glyphs);
  kemr_.add_to_text_clip(handle_);
}

void KemRModel::DrawImage(const CanvasImage& image, const DrawingStyle& style) {
  const Bitmap& bitmap = image.bitmap;
  if (bitmap.Empty()) return;
  if (image.is_stencil) return DrawStencil(image, style);
  if (bitmap.Format() == PixelFormat::k32Bit && !bitmap.HasAlpha()) {
    return DrawImage({bitmap.Converted(PixelFormat::k24Bit), false, image.interpolate}, style);
  }
  std::vector<uint32_t> palette;
  for (const TColor color : bitmap.Palette()) {
    palette.push_back(0xFF000000U | RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color));
  }
  StartObject(style);
  kemr_.set_fill_alpha(handle_, style.fill.alpha);
  kemr_.draw_palette_image(handle_, bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                           FormatOf(bitmap), image.interpolate, palette.data(), kNoColorKey, kNoColorKey);
}

void KemRModel::DrawStencil(const CanvasImage& image, const DrawingStyle& style) {
  if (CellInBands(style.fill)) return DrawStencil(image, WithCellsKept(style));
  constexpr uint32_t kSetBitsPaint[] = {0xFFFFFFFF, 0xFF000000};
  const Bitmap& bitmap = image.bitmap;
  StartObject(style);
  SaveState();
  kemr_.set_image_clip(handle_, bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(), image.interpolate,
                       kSetBitsPaint);
  kemr_.new_path(handle_);
  kemr_.rectangle(handle_, 0, 0, 1, 1);
  SetInk(style.fill, KEMR_SIDE_FILL);
  kemr_.fill_path(handle_);
  RestoreState();
}

void KemRModel::DrawShading(const DrawingStyle& style) {
  StartObject(style);
  SetInk(style.fill, KEMR_SIDE_FILL);
  kemr_.draw_shading(handle_);
}

void KemRModel::DrawGroup(const TransparencyGroup& group, const DrawGroupContent& draw) {
  // Drawn directly in a knockout group, the objects of a plain one would knock each other out.
  if (group.IsPlain() && !in_knockout_group_) return draw(false);
  ClearSoftMask();
  const OwnedHandle layer = Own(kemr_.renderer_group_create(handle_, true, group.knockout, group.isolated));
  if (!layer) return;
  {
    const ScopedValue target(handle_, layer.get());
    const ScopedValue knockout(in_knockout_group_, group.knockout);
    draw(true);
  }
  kemr_.renderer_blend_group(handle_, layer.get(), group.fill_alpha,
                             THalvikPDFLibraryKemR::GetBlendMode(group.blend_mode));
}

void KemRModel::SetSoftMask(TZovSoftmask& mask, const std::function<void()>& draw) {
  const OwnedHandle layer = Own(kemr_.renderer_group_create(handle_, true, mask.IsKnockout(), true));
  if (!layer) return;
  const bool luminosity = mask.SoftmaskType() == TZovSoftmaskType::kLuminosity;
  if (const TColor backdrop = mask.BackdropColor(); luminosity) {
    kemr_.renderer_clear_surface(layer.get(), RedOf(backdrop) / 255.0, GreenOf(backdrop) / 255.0,
                                 BlueOf(backdrop) / 255.0, 1);
  }
  {
    const ScopedValue target(handle_, layer.get());
    const ScopedValue knockout(in_knockout_group_, mask.IsKnockout());
    draw();
  }
  kemr_.renderer_set_softmask(handle_, layer.get(), luminosity ? KEMR_SOFTMASK_LUMINOSITY : KEMR_SOFTMASK_ALPHA,
                              TransferValue, &mask);
}

std::shared_ptr<const TileImage> KemRModel::RenderTile(const TZovPattern& pattern, const Matrix& page_matrix,
                                                       const DrawCell& draw) {
  std::optional<TilePlan> plan = PlanTile(pattern, page_matrix, surface_);
  if (!plan) return nullptr;
  TileImage& image = plan->image;
  if (plan->in_place && CellBandRows(image) < image.height) {
    // Drawn when painted, as it is then drawn here; the tiles of a page go before its model.
    image.redraw = [this, cells = std::move(plan->cells), draw, knockout = in_knockout_group_] {
      const ScopedValue in_knockout_group(in_knockout_group_, knockout);
      for (const Matrix& matrix : cells) draw(matrix);
    };
    return std::make_shared<const TileImage>(std::move(image));
  }
  OwnedHandle tile = Own(kemr_.renderer_tile_create(image.width, image.height));
  if (!tile) throw RenderError("A pattern cell is too large");
  {
    const ScopedValue target(handle_, tile.get());
    const ScopedValue surface(surface_, {0, 0, image.width, image.height});
    for (const Matrix& matrix : plan->cells) draw(matrix);
  }
  // The image borrows the pixels that the tile holds: a copy would hold a cell as large as the page twice.
  const auto* pixels = static_cast<const uint32_t*>(kemr_.renderer_tile_buffer(tile.get()));
  image.held = {std::shared_ptr<KemR_renderer_t>(tile.release(), kemr_.renderer_destroy), pixels};
  return std::make_shared<const TileImage>(std::move(image));
}

}  // namespace veldomark
