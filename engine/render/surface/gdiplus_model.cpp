/*
 * Draws through the flat GDI+ functions onto `graphics_`, which is the page's graphics or, while
 * RenderTile runs, a tile's. Start must load the library, start it if need be and create the
 * page's graphics before anything is drawn. Each painting call turns the facade's paths and inks
 * into short-lived GDI+ objects, whose owners release them by the end of the call. The quality
 * modes rest in their text setting, to which DrawImage returns them. Clips are kept as a stack of
 * regions.
 */
#include "engine/render/surface/gdiplus_model.h"

#include <utility>

#include "engine/render/patterns/tile_plan.h"
#include "engine/render/render_error.h"
#include "engine/render/surface/device_drawing.h"
#include "engine/render/surface/gdi_model.h"
#include "platform/gdi/device_context.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

using gdiplus::Argb;
using gdiplus::InterpolationMode;
using gdiplus::PixelOffsetMode;
using gdiplus::PointF;
using gdiplus::SmoothingMode;

Argb ToArgb(TColor color, double alpha = 1) {
  // Alpha is clamped to the range of a byte after rounding, so 0.5 gives 127.5 and then 128, and
  // 1.2 gives 255.
  const Argb opacity = ClampToInt(std::rint(alpha * 255), 0, 255);
  return opacity << 24 | RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color);
}

PointF ToPointF(Point p) { return {ToFloat(p.x), ToFloat(p.y)}; }

// Zero or a negative setting keeps the mode that the caller chose; a positive one is taken as the
// number of the enum's value.
template <typename Mode>
void Override(Mode& mode, int forced) {
  if (forced > 0) mode = static_cast<Mode>(forced);
}

}  // namespace

std::unique_ptr<GDIPlusModel> GDIPlusModel::Start(DeviceContext& device, const TGDIPlusSettings& settings) {
  std::unique_ptr<GDIPlusModel> model(new GDIPlusModel(settings));
  if (!model->Load()) return nullptr;
  const TRuzoGDIPlus& library = model->library_;
  // With kNotIfPiggyback, a copy that was already loaded is first assumed to have been started by
  // its other user. Creating the page's graphics below puts that to the test.
  if (settings.dll_startup == TGDIPlusDLLStartup::kAlways ||
      (settings.dll_startup == TGDIPlusDLLStartup::kNotIfPiggyback && !library.IsPiggyBack())) {
    model->StartLibrary();
  }
  model->page_ = Create(library.GdipDeleteGraphics, library.GdipCreateFromHDC, &device);
  // The flag is set only by a successful startup, so a library that was started above is not
  // started a second time.
  if (!model->page_ && !model->started_library_) {  // Nobody else has started it after all.
    model->StartLibrary();
    model->page_ = Create(library.GdipDeleteGraphics, library.GdipCreateFromHDC, &device);
  }
  if (!model->page_) return nullptr;
  // `graphics_` only borrows what `page_` owns, which lets RenderTile point it elsewhere for a
  // while.
  model->graphics_ = model->page_.get();
  model->surface_ = {0, 0, device.Width(), device.Height()};
  model->SetGDIPlusTextMode();
  return model;
}

GDIPlusModel::~GDIPlusModel() {
  // Regions and graphics must be released while the library still runs, so they go before the
  // shutdown instead of waiting for the members' own destruction. The library is shut down only if
  // this object started it, which also covers a Start that failed at loading, when the function
  // pointers may be null.
  saved_clips_.clear();
  page_.reset();
  if (started_library_) library_.GdiplusShutdown();
}

bool GDIPlusModel::Load() {
  TGDIPlusStatus status = library_.GDIPlusLoad(settings_.file_name, settings_.dll_allow_piggy_back);
  // Only a missing library leads to the second try, beside the program. One that was found but
  // lacks a function ends the search.
  if (status == TGDIPlusStatus::kMissing) {
    status = library_.GDIPlusLoad(ProgramDirectory() / TRuzoGDIPlus::kDefaultFileName, settings_.dll_allow_piggy_back);
  }
  return status == TGDIPlusStatus::kReady;
}

void GDIPlusModel::StartLibrary() { started_library_ = library_.GdiplusStartup() == gdiplus::Status::kOk; }

void GDIPlusModel::SetGDIPlusTextMode() {
  // The modes for printing are fixed: the settings' overrides apply to the screen alone.
  if (settings_.is_printing) {
    SetModes({SmoothingMode::kHighQuality, InterpolationMode::kHighQuality, PixelOffsetMode::kHighQuality},
             /*overridable=*/false);
  } else if (settings_.smoothing) {
    SetModes({SmoothingMode::kAntiAlias, InterpolationMode::kBicubic, PixelOffsetMode::kHalf});
  } else {
    SetModes({SmoothingMode::kNone, InterpolationMode::kNearestNeighbor, PixelOffsetMode::kHalf});
  }
}

void GDIPlusModel::SetGDIPlusImageMode() {
  // In print, pictures keep the high-quality modes that the text setting has already put in force.
  if (settings_.is_printing) return;
  if (settings_.smooth_images) {
    SetModes({SmoothingMode::kHighQuality, InterpolationMode::kHighQualityBilinear, PixelOffsetMode::kHighQuality});
  } else if (settings_.smoothing) {
    SetModes({SmoothingMode::kNone, InterpolationMode::kNearestNeighbor, PixelOffsetMode::kHalf});
  } else {
    SetModes({SmoothingMode::kHighQuality, InterpolationMode::kBicubic, PixelOffsetMode::kHighQuality});
  }
}

void GDIPlusModel::SetModes(QualityModes modes, bool overridable) {
  if (overridable) {
    Override(modes.smoothing, settings_.smoothing_mode);
    Override(modes.interpolation, settings_.interpolation_mode);
    Override(modes.pixel_offset, settings_.pixel_offset_mode);
  }
  library_.GdipSetSmoothingMode(graphics_, modes.smoothing);
  library_.GdipSetInterpolationMode(graphics_, modes.interpolation);
  library_.GdipSetPixelOffsetMode(graphics_, modes.pixel_offset);
}

auto GDIPlusModel::NewPath(const DevicePath& path) -> Owner<gdiplus::GpPath> {
  std::vector<PointF> points(path.Points().size());
  std::ranges::transform(path.Points(), points.begin(), ToPointF);
  return Create(library_.GdipDeletePath, library_.GdipCreatePath2, points.data(), path.Types().data(),
                static_cast<int>(points.size()),
                path.Rule() == FillRule::kWinding ? gdiplus::FillMode::kWinding : gdiplus::FillMode::kAlternate);
}

auto GDIPlusModel::NewPen(const DrawingStyle& style) -> Owner<gdiplus::GpPen> {
  // Both tables are indexed by the number of the pen's cap or join, so their order must follow
  // those enums.
  constexpr gdiplus::LineCap kCaps[] = {gdiplus::LineCap::kFlat, gdiplus::LineCap::kRound, gdiplus::LineCap::kSquare};
  constexpr gdiplus::LineJoin kJoins[] = {gdiplus::LineJoin::kMiter, gdiplus::LineJoin::kRound,
                                          gdiplus::LineJoin::kBevel};
  // The setting can only thicken thin lines: with 3, a line of at most a pixel gets three pixels,
  // while 0 still gives one.
  const Pen line = ToPen(style, std::max(settings_.enhance_thin_lines, 1));
  auto pen = Create(library_.GdipDeletePen, library_.GdipCreatePen1, ToArgb(style.stroke.color, style.stroke.alpha),
                    ToFloat(line.width));
  if (!line.dashes.empty()) {
    std::vector<float> dashes;
    // An odd list is written twice and an even one once: {3} becomes {3, 3}, and {4, 2} stays as
    // it is.
    for (size_t round = 0; round <= line.dashes.size() % 2; ++round) {  // GDI+ wants pairs.
      // GDI+ measures dashes in pen widths, so a dash of 6 under a width of 2 is passed as 3. The
      // offset below is scaled likewise.
      for (const double dash : line.dashes) dashes.push_back(ToFloat(dash / line.width));
    }
    library_.GdipSetPenDashArray(pen.get(), dashes.data(), static_cast<int>(dashes.size()));
    library_.GdipSetPenDashOffset(pen.get(), ToFloat(line.dash_offset / line.width));
  }
  library_.GdipSetPenLineJoin(pen.get(), kJoins[static_cast<int>(line.join)]);
  library_.GdipSetPenEndCap(pen.get(), kCaps[static_cast<int>(line.cap)]);
  library_.GdipSetPenMiterLimit(pen.get(), ToFloat(line.miter_limit));
  library_.GdipSetPenTransform(pen.get(), &line.shape);
  return pen;
}

auto GDIPlusModel::NewBrush(const Ink& ink) -> Owner<gdiplus::GpBrush> {
  if (!ink.pattern) return Create(library_.GdipDeleteBrush, library_.GdipCreateSolidFill, ToArgb(ink.color, ink.alpha));
  // A drawn tile is taken first. A pattern with neither a tile nor an axial shading ends with a
  // null brush, not with the ink's colour.
  if (ink.tile) return NewTextureBrush(*ink.tile);
  const std::optional<LinearGradient> gradient = ToGradient(ink);
  if (!gradient) return {nullptr, nullptr};
  std::vector<Argb> colors;
  for (const TColor color : gradient->ramp) colors.push_back(ToArgb(color));
  const PointF from = ToPointF(gradient->from), to = ToPointF(gradient->to);
  // The ramp must hold at least one colour, since its ends are read without a check.
  auto brush =
      Create(library_.GdipDeleteBrush, library_.GdipCreateLineBrush, &from, &to, colors.front(), colors.back());
  // Two colours are fully given by the ends of the brush; only a longer ramp needs its inner
  // colours set.
  if (colors.size() > 2) library_.GdipSetLinePresetBlend(brush.get(), colors.data(), static_cast<int>(colors.size()));
  library_.GdipSetLineTransform(brush.get(), &gradient->to_device);
  return brush;
}

auto GDIPlusModel::NewTextureBrush(const TileImage& tile) -> Owner<gdiplus::GpBrush> {
  const Texture texture = ToTexture(tile);
  const auto image = Create(library_.GdipDisposeImage, library_.GdipCreateBitmapFromScan0, texture.width,
                            texture.height, const_cast<uint32_t*>(texture.pixels));  // A brush only reads them.
  // Clamping paints the picture once and leaves the rest bare, for a texture that must not repeat.
  auto brush = Create(library_.GdipDeleteBrush, library_.GdipCreateTexture2, image.get(),
                      texture.beyond == Beyond::kRepeat ? gdiplus::WrapMode::kTile : gdiplus::WrapMode::kClamp);
  library_.GdipSetTextureTransform(brush.get(), &texture.to_device);
  return brush;
}

void GDIPlusModel::PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) {
  const auto outline = NewPath(ToDevicePath(path, style));
  if (painting.fill) library_.GdipFillPath(graphics_, NewBrush(style.fill).get(), outline.get());
  // Only the fill goes through NewBrush. A stroke takes its ink's colour and alpha even when the
  // ink has a pattern.
  if (painting.stroke) library_.GdipDrawPath(graphics_, NewPen(style).get(), outline.get());
}

void GDIPlusModel::DrawImage(const CanvasImage& image, const DrawingStyle& style) {
  const DeviceImage picture(image, style);
  const PlacedBitmap& placed = picture.Placed();
  const auto bitmap = Create(library_.GdipDisposeImage, library_.GdipCreateBitmapFromHBITMAP, &placed.bitmap);
  // Three corners fix a parallelogram and GDI+ derives the fourth, so a rotated or skewed image
  // needs no transform of its own.
  const PointF corners[] = {ToPointF(placed.to_device.Apply({0, 0})), ToPointF(placed.to_device.Apply({1, 0})),
                            ToPointF(placed.to_device.Apply({0, 1}))};
  SetGDIPlusImageMode();
  // On paper, a picture that is not meant to be smoothed, such as a barcode, must keep its edges.
  if (settings_.is_printing && !image.interpolate) {
    library_.GdipSetInterpolationMode(graphics_, InterpolationMode::kNearestNeighbor);
  }
  library_.GdipDrawImagePoints(graphics_, bitmap.get(), corners, ToFloat(placed.alpha));
  // Paths drawn next rely on the text modes and do not set them themselves.
  SetGDIPlusTextMode();
}

void GDIPlusModel::DrawShading(const DrawingStyle& style) {
  const Rect area = VisibleClipBounds();
  // The rectangle filled only bounds the clip; the clip itself, still in force, trims the shading
  // to its true shape.
  if (area.IsEmpty()) return;
  library_.GdipFillPath(graphics_, NewBrush(style.fill).get(), NewPath(DevicePath::Rectangle(area)).get());
}

void GDIPlusModel::SaveState() {
  // The new region is just a container, which GdipGetClip then overwrites with a copy of the
  // current clip.
  saved_clips_.push_back(Create(library_.GdipDeleteRegion, library_.GdipCreateRegion));
  library_.GdipGetClip(graphics_, saved_clips_.back().get());
}

void GDIPlusModel::RestoreState() {
  // There must be a matching SaveState, because the stack is not checked for being empty.
  library_.GdipSetClipRegion(graphics_, saved_clips_.back().get());
  saved_clips_.pop_back();
}

void GDIPlusModel::ClipToPath(const CanvasPath& path, const DrawingStyle& style) {
  // A clip path that was not painted counts only when the settings ask for it; otherwise the clip
  // stays as it was.
  if (settings_.process_null_path) ClipToPaintedPath(path, style);
}

void GDIPlusModel::ClipToPaintedPath(const CanvasPath& path, const DrawingStyle& style) {
  library_.GdipSetClipPath(graphics_, NewPath(ToDevicePath(path, style)).get());
}

Rect GDIPlusModel::VisibleClipBounds() {
  gdiplus::RectF box{};
  library_.GdipGetVisibleClipBounds(graphics_, &box);
  // GDI+ gives a corner and a size, while Rect holds two corners: x 10 with width 5 becomes 10 and
  // 15.
  return {box.x, box.y, box.x + box.width, box.y + box.height};
}

// The test is against the clip's bounding rectangle, so a box in a hollow of an irregular clip
// still counts as meeting it. That errs towards drawing.
bool GDIPlusModel::IntersectsClip(const Rect& box) { return !VisibleClipBounds().Intersection(box).IsEmpty(); }

// The glyphs are in device space already, hence the default matrix. They gather here over several
// calls until SetTextClip or ClearTextClip.
void GDIPlusModel::AddToTextClip(const CanvasPath& glyphs) { AppendToDevicePath(glyphs, {}, text_clip_); }

// The exchange empties the gathered glyphs, so that the next text starts afresh.
void GDIPlusModel::SetTextClip() { library_.GdipSetClipPath(graphics_, NewPath(std::exchange(text_clip_, {})).get()); }

std::shared_ptr<const TileImage> GDIPlusModel::RenderTile(const TZovPattern& pattern, const Matrix& page_matrix,
                                                          const DrawCell& draw) {
  std::optional<TilePlan> plan = PlanTexture(pattern, page_matrix, surface_);
  if (!plan) return nullptr;
  TileImage& tile = plan->image;
  {
    // GDI+ draws straight into the tile's own pixels, so they must stay where they are until the
    // image is released. The inner block sees to that before the tile is moved out.
    const auto image = Create(library_.GdipDisposeImage, library_.GdipCreateBitmapFromScan0, tile.width, tile.height,
                              tile.pixels.data());
    const auto graphics = Create(library_.GdipDeleteGraphics, library_.GdipGetImageGraphicsContext, image.get());
    if (!graphics) throw RenderError("A pattern cell is too large");
    // The callback draws through this same model, so redirecting `graphics_` sends the cell to the
    // tile. The guards put the page back even if the callback throws.
    const ScopedValue target(graphics_, graphics.get());
    // A pattern used inside the cell is then planned for the tile's size, not the page's.
    const ScopedValue surface(surface_, {0, 0, tile.width, tile.height});
    SetGDIPlusTextMode();
    for (const Matrix& matrix : plan->cells) draw(matrix);
  }
  return std::make_shared<const TileImage>(std::move(tile));
}

std::unique_ptr<DrawingModel> NewBuiltInModel(DeviceContext& device, const TGDIPlusSettings& settings) {
  // The GDI+ model keeps a reference to the settings, so they must outlive it.
  if (auto model = settings.use_gdi_plus ? GDIPlusModel::Start(device, settings) : nullptr) return model;
  return std::make_unique<GDIModel>(device);
}

}  // namespace veldomark
