/*
 * Draws by calling the renderer library on `handle_`, which starts as the root page and gives way
 * for a while to a group layer, a mask layer or a pattern tile as nested content is drawn. A path
 * object sets its path and fill rule, then the graphics state, then the inks and the pen, and
 * paints last. Inks with large pattern cells take a detour, in bands or through a whole picture of
 * the cells. The finishing calls read `root_`, so they belong after the drawing.
 */
#include "engine/render/surface/kemr_model.h"

#include <algorithm>

#include "engine/render/patterns/pattern.h"
#include "engine/render/patterns/soft_mask.h"
#include "engine/render/patterns/tile_plan.h"
#include "engine/render/render_error.h"
#include "engine/render/surface/cell_bands.h"
#include "engine/render/surface/kemr_patterns.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

constexpr int kNoColorKey = -1;
constexpr int kDeliveredBits = 32;

// Passes the points on untransformed, since the matrix reaches the library by a call of its own.
// It borrows the function table and the handle, so it must not outlive them.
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

// What DescribeGlyph finds behind its untyped pointer. It holds references only, and SetPath makes
// one for each glyph that lasts just for that turn of the loop.
struct GlyphSource {
  const THalvikPDFLibraryKemR& kemr;
  const TPDFGenericShape& shape;
};

// Draws on the handle the library passes in, which need not be the model's. The outline goes out
// without the glyph's matrix, as add_glyph received that separately.
void DescribeGlyph(const void* data, KemR_renderer_t* handle) noexcept {
  const auto& source = *static_cast<const GlyphSource*>(data);
  LibraryPath sink(source.kemr, handle);
  ReplaySegments(source.shape.Commands(), {}, sink);
}

// A failure is told by the 0 and leaves `value` unwritten. The exception has to end here, because
// one that left a noexcept function would end the program.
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

}  // namespace

// The public constructors delegate to this one. The object therefore counts as constructed before
// Start runs, and if Start throws, the destructor still releases what `root_` owns.
KemRModel::KemRModel(const std::filesystem::path& library) {
  if (!kemr_.Attach(library)) throw RendererUnavailable("The renderer library cannot be loaded");
}

KemRModel::KemRModel(const std::filesystem::path& library, DeviceContext& target, int width, int height)
    : KemRModel(library) {
  // A page 1000 wide on a device 800 wide gets a surface and a first clip of 800.
  Start(kemr_.renderer_win32_create(&target), std::min(width, target.Width()), std::min(height, target.Height()));
}

KemRModel::KemRModel(const std::filesystem::path& library, int width, int height) : KemRModel(library) {
  Start(kemr_.renderer_create(width, height), width, height);
}

KemRModel::KemRModel(const std::filesystem::path& library, int width, int height, int top, int bottom)
    : KemRModel(library) {
  // Start gets the size of the whole page, not of the band, so the clip and the planning of tiles
  // are the same whichever rows are kept.
  Start(kemr_.renderer_band_create(width, height, top, bottom), width, height);
}

void KemRModel::Start(KemR_renderer_t* root, int width, int height) {
  if (!root) throw RenderError("The renderer library cannot make a page of this size");
  root_ = Own(root);
  handle_ = root;
  surface_ = {0, 0, width, height};
  // PaintPath returns at once where has_clip says no, so the page begins with a clip as large as
  // itself.
  kemr_.rectangle(handle_, 0, 0, width, height);
  kemr_.set_clip(handle_);
}

void KemRModel::FinishKemR(DeviceContext& target, int left, int top) {
  kemr_.renderer_draw_to_DC(root_.get(), &target, left, top, kDeliveredBits);
}

void KemRModel::FinishKemRMemory(void* target, int width, int height, int bits_per_pixel) {
  kemr_.renderer_draw_to_memory(root_.get(), target, width, height, bits_per_pixel);
}

// The boxes go into one path, and the non-zero rule makes it their union. Where 0 to 10 and 5 to
// 15 overlap, the winding is 2: that counts as inside here, while the even-odd rule would cut 5 to
// 10 out.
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
    // The outline is not replayed here: the library gets the serial number and a callback through
    // which it can ask for the outline.
    const GlyphSource source{kemr_, *shape};
    kemr_.add_glyph(handle_, shape->Serial(), matrix, DescribeGlyph, &source);
  }
}

void KemRModel::SetPathAndRule(const CanvasPath& path, TPDFFillMode rule) {
  SetPath(path);
  kemr_.set_fill_rule(handle_, FillRuleOf(rule));
}

void KemRModel::SetMatrix(const Matrix& m) { kemr_.set_matrix(handle_, m.a, m.b, m.c, m.d, m.e, m.f); }

// Call this before SetInk and SetPen, so that gState_init cannot undo what they set. No call
// passes 0 to set_glyphs_clip: an object without it relies on the state that gState_init leaves.
void KemRModel::StartObject(const DrawingStyle& style) {
  kemr_.gState_init(handle_);
  SetMatrix(style.xform);
  kemr_.set_operator(handle_, THalvikPDFLibraryKemR::GetBlendMode(style.blend_mode));
  if (style.glyphs_clip) kemr_.set_glyphs_clip(handle_, 1);
}

void KemRModel::SetInk(const Ink& ink, KemR_side side) {
  const bool fill = side == KEMR_SIDE_FILL;
  (fill ? kemr_.set_fill_alpha : kemr_.set_stroke_alpha)(handle_, ink.alpha);
  // Fill and stroke have a record each, because the library is given its address: with a shared
  // one, the stroke's shading would replace the fill's before either is painted.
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
  // Only an object that is either filled or stroked can go band by band. One that is both is
  // painted by a single call, which needs both inks complete.
  if (painting.fill != painting.stroke && CellInBands(ink) && !IsKeptWhole(ink)) {
    return PaintInBands(path, painting.fill, style);
  }
  // The inks are exchanged for ones with whole cells and the painting starts over. For an object
  // both filled and stroked, the new style must hold no cells in bands, or this would call itself
  // without end.
  if ((painting.fill && CellInBands(style.fill)) || (painting.stroke && CellInBands(style.stroke))) {
    return PaintPath(path, painting, WithCellsKept(style, painting.fill, painting.stroke));
  }
  SetPathAndRule(path, style.fill_mode);
  StartObject(style);
  if (painting.fill) SetInk(style.fill, KEMR_SIDE_FILL);
  if (!painting.stroke) return kemr_.fill_path(handle_);
  SetInk(style.stroke, KEMR_SIDE_STROKE);
  SetPen(style.line);
  (painting.fill ? kemr_.stroke_and_fill_path : kemr_.stroke_path)(handle_);
}

// Sets the matrix itself, as there is no StartObject here and the one in force may be an earlier
// object's.
void KemRModel::ClipToPath(const CanvasPath& path, const DrawingStyle& style) {
  SetPathAndRule(path, style.fill_mode);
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
  // FormatOf calls each 32-bit bitmap BGRA, so a fourth byte that is not alpha would be read as
  // one. The converted bitmap has 24 bits, so this happens once.
  if (bitmap.Format() == PixelFormat::k32Bit && !bitmap.HasAlpha()) {
    return DrawImage({bitmap.Converted(PixelFormat::k24Bit), false, image.interpolate}, style);
  }
  std::vector<uint32_t> palette;
  for (const TColor color : bitmap.Palette()) {
    // Packs an opaque colour with red above green above blue: red 255, green 128 and blue 0 give
    // 0xFFFF8000.
    palette.push_back(0xFF000000U | RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color));
  }
  StartObject(style);
  // Just the alpha is needed from the ink, since the pixels bring their own colours.
  kemr_.set_fill_alpha(handle_, style.fill.alpha);
  kemr_.draw_palette_image(handle_, bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                           FormatOf(bitmap), image.interpolate, palette.data(), kNoColorKey, kNoColorKey);
}

// Turns the stencil into a clip and fills the unit square, which the image covers under the
// object's matrix, with the ink. That way a pattern or shading paints through a stencil just as a
// plain colour does.
void KemRModel::DrawStencil(const CanvasImage& image, const DrawingStyle& style) {
  if (CellInBands(style.fill)) return DrawStencil(image, WithCellsKept(style, true, false));
  constexpr uint32_t kSetBitsPaint[] = {0xFFFFFFFF, 0xFF000000};
  const Bitmap& bitmap = image.bitmap;
  StartObject(style);
  // The image clip is for this object alone; without the saved state it would also cut what is
  // drawn next.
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

// `draw` is told whether it draws into a layer of its own. If the library gives no layer, the
// content is skipped.
void KemRModel::DrawGroup(const TransparencyGroup& group, const DrawGroupContent& draw) {
  // Drawn directly in a knockout group, the objects of a plain one would knock each other out.
  if (group.IsPlain() && !in_knockout_group_) return draw(false);
  ClearSoftMask();
  const OwnedHandle layer = Own(kemr_.renderer_group_create(handle_, true, group.knockout, group.isolated));
  if (!layer) return;
  {
    // The guards put the old target and flag back even if `draw` throws. Their block ends before
    // the blending, which needs `handle_` to be the parent again.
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
  // Luminosity is taken from colours, so the layer starts out opaque in the backdrop colour. An
  // alpha mask must keep its empty start, or it would be opaque everywhere.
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

// Null means that there is no plan for the pattern. Otherwise the image has either its pixels or a
// `redraw` that makes them later.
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
    // Patterns inside the cell are planned against `surface_`, so it has to be the tile's size
    // meanwhile.
    const ScopedValue surface(surface_, {0, 0, image.width, image.height});
    for (const Matrix& matrix : plan->cells) draw(matrix);
  }
  // The image borrows the pixels that the tile holds: a copy would hold a cell as large as the page twice.
  const auto* pixels = static_cast<const uint32_t*>(kemr_.renderer_tile_buffer(tile.get()));
  // The pixels were asked for first because release() empties `tile`. The handle is destroyed with
  // its last owner, through a copied function pointer that does not need the model.
  image.held = {std::shared_ptr<KemR_renderer_t>(tile.release(), kemr_.renderer_destroy), pixels};
  return std::make_shared<const TileImage>(std::move(image));
}

}  // namespace veldomark
